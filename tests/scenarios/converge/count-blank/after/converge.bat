echo ********************************************************
echo *** VORN has not been converged yet                  ***
echo *** though it was performed   0 cycles in the total. ***
echo ********************************************************
