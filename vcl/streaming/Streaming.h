#pragma once
// Form definitions: making a form from its stored text, and writing a form
// back as text. The platform's classes are registered on first use.
#include <cstdint>
#include <string>
#include <string_view>

#include "vcl/Classes.h"
#include "vcl/streaming/Idents.h"
#include "vcl/streaming/Registry.h"

namespace vcl::streaming {

// Registers TPersistent, TComponent and the persistent TFont, TPen and
// TBrush. The units with controls register their own classes when their
// headers are included (Publish.h). Safe to call any number of times.
void RegisterPlatformClasses();

// Reads `object Name: TClass ... end` into the existing `root`: sets its
// name and properties, creates the nested components with `root` as owner
// and the enclosing component as parent, fills the root's published fields,
// binds events to its published methods, then runs Loaded on each. Raises
// EReadError naming the line; nothing created for the definition survives.
void ReadComponent(TComponent* root, std::string_view text);

// The definition of `root` and the components it owns, in the same
// notation; each property only where it differs from its default.
std::string WriteComponent(TComponent* root);

// ReadComponent of the definition in the file `fileName` (UTF-8 text, at
// most kMaxDefinitionFile bytes) into `instance`, which it returns.
// EFOpenError when the file cannot be opened or is no regular file,
// EReadError (naming the line) for what ReadComponent refuses, and for
// a file larger than that.
TComponent* ReadComponentResFile(const std::string& fileName, TComponent* instance);
// WriteComponent of `instance` into the file `fileName`, saved as
// pictures are: the file is replaced whole or not at all; EFCreateError
// or EWriteError naming the file.
void WriteComponentResFile(const std::string& fileName, TComponent* instance);
inline constexpr std::uint64_t kMaxDefinitionFile = std::uint64_t{64} << 20;

}  // namespace vcl::streaming
