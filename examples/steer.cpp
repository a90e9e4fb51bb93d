/*
 * Prepares the application, creates the steering form, then runs it.
 */
#include "examples/Steer.h"

int main() {
    TSteer* form = nullptr;
    vcl::Application->Initialize();
    vcl::Application->CreateForm(form);
    vcl::Application->Run();
}
