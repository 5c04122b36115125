// Fuzz target: entity JSON as the host sends it ("LoadEntity", the edit messages).
//
// The input is read as the message path reads it (the host JSON reader with its nesting cap),
// then as an entity tree, checked by both guid rules and, when sound, indexed by a resolver.
// A tree that reads must write back as text that reads again into the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/HostJson.h"
#include "project/entity/OrvikEntity.h"
#include "project/entity/ZREntityResolver.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_entity_json: %s\n%s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    OrvikEntityPtr root;
    try {
        root = OrvikEntity::FromJson(ZRHostJson::Parse(text, "fuzz entity"));
    } catch (const std::invalid_argument&) {
        return 0;  // refused with a reason: what the reader promises
    }
    if (!root) Fail("the reader answered null without an error", std::string(text));

    const std::string written = root->ToJsonText();
    OrvikEntityPtr again;
    try {
        again = OrvikEntity::FromJsonText(written);
    } catch (const std::exception& e) {
        Fail("the written tree does not read again", written + "\n" + e.what());
    }
    if (!again || again->ToJsonText() != written) Fail("the written tree reads back as another tree", written);

    try {
        ZREntityResolver::ValidateProjectTree(*root, ZREntityResolver::RepeatedGuids::Refuse);
    } catch (const std::invalid_argument&) {
    }
    try {
        ZREntityResolver::ValidateProjectTree(*root, ZREntityResolver::RepeatedGuids::AmongLayerNodes);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    // A tree the loaded-project rule accepts is one a resolver indexes.
    try {
        ZREntityResolver resolver(root);
    } catch (const std::invalid_argument& e) {
        Fail("a tree that passes the project rule is refused by the resolver", std::string(e.what()));
    }
    return 0;
}
