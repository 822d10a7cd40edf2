// The sales module. Started by the suite's main program with three arguments.
int main() { return 1; }
