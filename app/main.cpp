// Entry point; the command line grows with the engine.
int main() { return 0; }
