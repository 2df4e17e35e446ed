echo ********************************************************
echo *** VORN has not been converged yet                  ***
echo *** though it was performed  57 cycles in the total. ***
echo ********************************************************
