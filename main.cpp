// The plug-in's entry point: hands the arguments to the kit's start of a plug-in process.
int main() { return 0; }
