/*
 * Initializes the application before creating the sketch form, then runs.
 */
#include "examples/Sketch.h"

int main() {
    TSketch* form = nullptr;
    vcl::Application->Initialize();
    vcl::Application->CreateForm(form);
    vcl::Application->Run();
}
