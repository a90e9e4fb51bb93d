/*
 * Starts the application, creates the garden form, then runs it.
 */
#include "examples/Garden.h"

int main() {
    TGarden* form = nullptr;
    vcl::Application->Initialize();
    vcl::Application->CreateForm(form);
    vcl::Application->Run();
}
