echo ********************************************************
echo *** VORN has not been converged yet                  ***
echo *** though it was performed  99 cycles in the total. ***
echo ********************************************************
