echo ******************************************************
echo ** (( Congratulations! )) VORN has been converged! ***
echo *** *** cycles of VORN were performed in the total.***
echo ******************************************************
copy F06Z convd.txt
