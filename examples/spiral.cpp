/*
 * Sets up the application, creates the spiral form and runs.
 */
#include "examples/Spiral.h"

int main() {
    TSpiral* form = nullptr;
    vcl::Application->Initialize();
    vcl::Application->CreateForm(form);
    vcl::Application->Run();
}
