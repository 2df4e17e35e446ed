// Placeholder until this family is written.
int main() {}
