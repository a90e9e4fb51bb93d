#include "vcl/streaming/Streaming.h"

#include "vcl/streaming/Reader.h"
#include "vcl/streaming/Writer.h"

namespace vcl::streaming {

void ReadComponent(TComponent* root, std::string_view text) {
    RegisterPlatformClasses();
    LoadComponent(root, text);
}

std::string WriteComponent(TComponent* root) {
    RegisterPlatformClasses();
    return SaveComponent(root);
}

void RegisterFormDefinition(std::string_view class_name, std::string text) {
    Registry::Instance().SetDefinition(class_name, std::move(text));
}

bool InitInheritedComponent(TComponent* root, std::string_view class_name) {
    const std::string* text = Registry::Instance().Definition(class_name);
    if (!text) return false;
    ReadComponent(root, *text);
    return true;
}

}  // namespace vcl::streaming
