echo ***********************************************
echo ** VORN was not converged after all though   **
echo ** it was performed 300 cycles in the total. **
echo ***********************************************
copy F06Z notconv.txt
