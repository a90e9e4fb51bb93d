/*
 * Thin entry points over the loader and saver: the in-memory pair registers the platform classes
 * first, and the file pair wraps disk access around it.
 */
#include "vcl/streaming/Streaming.h"

#include "vcl/PictureFile.h"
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

TComponent* ReadComponentResFile(const std::string& fileName, TComponent* instance) {
    // Checked before the file is opened, so a null instance gives EReadError even when the file is
    // missing too.
    if (!instance) throw EReadError("A definition needs a component to be read into: " + picture_file::FileNamed(fileName));
    picture_file::TFileReader file(fileName);
    // Tested before the buffer is allocated; exactly 67108864 bytes (64 << 20) still passes.
    if (file.Size() > kMaxDefinitionFile)
        throw EReadError(picture_file::FileNamed(fileName) + " is too large for a form definition");
    std::string text(static_cast<std::size_t>(file.Size()), '\0');
    file.Read(0, {reinterpret_cast<std::uint8_t*>(text.data()), text.size()});
    ReadComponent(instance, text);
    return instance;
}

void WriteComponentResFile(const std::string& fileName, TComponent* instance) {
    // The text is complete before SaveFile runs, so an exception here leaves an existing file
    // untouched.
    const std::string text = WriteComponent(instance);
    picture_file::SaveFile(fileName, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace vcl::streaming
