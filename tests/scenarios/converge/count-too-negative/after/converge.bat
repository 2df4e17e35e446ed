echo ********************************************************
echo *** VORN has not been converged yet                  ***
echo *** though it was performed *** cycles in the total. ***
echo ********************************************************
