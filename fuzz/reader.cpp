// The reader on any text: it either reads the definition or raises
// EReadError (or the error of a failing Loaded), leaving nothing behind; what it read writes out and reads
// back to the same text. Anything else (a crash, another exception, a
// leak, a different text) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TestClasses.h"
#include "vcl/streaming/Reader.h"
#include "vcl/streaming/Registry.h"
#include "vcl/streaming/Writer.h"

namespace {

// Well-formed UTF-8: the messages are shown as text.
bool IsUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += n;
    }
    return true;
}

}  // namespace

using streaming_test::TBox;
using streaming_test::TTestForm;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    streaming_test::RegisterTestClasses();
    streaming_test::Journal().clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int live_before = TBox::Live();

    std::string written;
    {
        TTestForm form(nullptr);
        const auto nothing_left = [&] {
            return form.ComponentCount() == 0 && !form.Box1 && !form.Box2 && !form.Leaf1 &&
                   TBox::Live() == live_before + 1;
        };
        try {
            vcl::streaming::LoadComponent(&form, text);
        } catch (const vcl::EReadError& e) {
            if (e.Line() < 1 || !IsUtf8(e.Message()) || !nothing_left()) std::abort();
            return 0;
        } catch (const vcl::EConvertError&) {
            // A test box refusing to finish loading, on purpose.
            if (!nothing_left()) std::abort();
            return 0;
        }
        written = vcl::streaming::SaveComponent(&form);
    }
    TTestForm copy(nullptr);
    vcl::streaming::LoadComponent(&copy, written);
    if (vcl::streaming::SaveComponent(&copy) != written) std::abort();
    return 0;
}
