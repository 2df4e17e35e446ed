echo ******************************************************
echo ** (( Congratulations! )) VORN has been converged! ***
echo *** 287 cycles of VORN were performed in the total.***
echo ******************************************************
copy F06Z convd.txt
