[VERSION] 2.0
# Hz Y MA R 50
[Number of Ports] 2
[Two-Port Data Order] 12_21
[Number of Frequencies] 2
[Number of Noise Frequencies] 1
[Reference]
50
75
[Begin Information]
anything here is ignored: [Network Data] 1 2 3
[End Information]
[Network Data]
1000 0.02 10 0.001 -45 0.003 30 0.01 5
2000 0.021 11
0.0011 -46 0.0031 31
0.011 6
[Noise Data]
1000 1 0.2 10 0.5
[End]
