// Linked with one layer whole and only the layers below it: the link fails when a source of that
// layer uses anything of a layer it may not see.
int main() { return 0; }
