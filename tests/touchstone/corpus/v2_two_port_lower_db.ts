[Version] 2.0
# GHz S DB R 50
[Number of Ports] 2
[Two-Port Data Order] 21_12
[Matrix Format] Lower
[Number of Frequencies] 2
[Network Data]
1 -10 20 -1 -30 -15 40
2 -11 25 -1.5 -35 -16 45
[End]
