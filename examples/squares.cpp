/*
 * Brings up the application with a TDrawing form and runs.
 */
#include "examples/Drawing.h"

int main() {
    TDrawing* form = nullptr;
    vcl::Application->Initialize();
    vcl::Application->CreateForm(form);
    vcl::Application->Run();
}
