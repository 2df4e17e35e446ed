copy F05 F05exist.txt
