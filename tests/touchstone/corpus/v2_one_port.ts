! version 2 one-port in ohms
[Version] 2.0
# MHz Z RI R 50
[Number of Ports] 1
[Number of Frequencies] 3
[Reference] 75
[Network Data]
1 75 0
2 10 -20
  3
  150
  300
[End]
