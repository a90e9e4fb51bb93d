#pragma once
// The writer proper, with whatever classes are registered (WriteComponent
// in Streaming.h registers the platform first).
#include <string>

#include "vcl/Classes.h"

namespace vcl::streaming {

std::string SaveComponent(TComponent* root);

}  // namespace vcl::streaming
