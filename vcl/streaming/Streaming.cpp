/*
 * Both entry points register the platform's classes first, because reading and writing look
 * classes up in the registry.
 */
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

}  // namespace vcl::streaming
