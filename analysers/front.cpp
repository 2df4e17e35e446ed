// Placeholder until this program is written.
int main() {}
