// The program: the application object, its one window, the message loop.
#include "demo/MainForm.h"
#include "vcl/Forms.h"

int main() {
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form1);
    vcl::Application->Run();
    return 0;
}
