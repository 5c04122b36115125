#pragma once
// ZREffectRenderBase: the common base of the effect-host layers (the effect-package layers and
// the motion-tile layer). It fixes the layer kind and holds the process-wide folder from which
// effect resources are loaded. Every concrete subclass overrides LayerType and
// PerformRendering again.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/resources/Resources.h"
#include "render/layers/ZRRenderLayerBase.h"

class ZREffectRenderBase : public ZRRenderLayerBase {
public:
    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::MdEffect; }
    bool PerformRendering() const override { return true; }

    // The folder prefix of every resource path an effect parameter names. Until set it is the
    // streaming-assets folder with its folder name "StreamingAssets" replaced by
    // "TimeLineAndResources/AlgorithmResources/" (unchanged when it does not contain that name);
    // the host message "SetDefaultEffectResourcesPath" sets it to its folder followed by "/".
    static std::string DefaultResourcesPath() {
        if (auto& v = Storage()) return *v;
        std::string path = orvik::Resources::StreamingAssetsPath().generic_string();
        constexpr std::string_view kName = "StreamingAssets";
        if (const auto at = path.rfind(kName); at != std::string::npos)
            path.replace(at, kName.size() + (at + kName.size() < path.size() && path[at + kName.size()] == '/'),
                         "TimeLineAndResources/AlgorithmResources/");
        return path;
    }
    static void SetDefaultResourcesPath(const std::string& folder) { Storage() = folder; }
    // Back to the initial value (tests, engine shutdown).
    static void ResetDefaultResourcesPath() { Storage().reset(); }

    // DefaultResourcesPath() + relative, where relative is a value from an effect package. The
    // result stays inside the resource folder: an empty value, an absolute path, a drive or
    // scheme prefix ("c:", "file:") or a ".." segment throws std::invalid_argument naming the
    // value.
    static std::string ResolveResourcePath(const std::string& relative) {
        auto fail = [&](const char* why) {
            throw std::invalid_argument("ZREffectRenderBase: the effect resource path \"" + relative + "\" " + why);
        };
        if (relative.empty()) fail("is empty");
        if (relative.front() == '/' || relative.front() == '\\') fail("is absolute; it must stay inside the resource folder");
        if (relative.find(':') != std::string::npos) fail("names a drive or scheme; it must stay inside the resource folder");
        if (relative.find('\0') != std::string::npos) fail("contains a NUL character");
        std::size_t start = 0;
        while (start <= relative.size()) {
            const std::size_t end = relative.find_first_of("/\\", start);
            const std::string_view segment =
                std::string_view(relative).substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (segment == "..") fail("contains a \"..\" segment; it must stay inside the resource folder");
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return DefaultResourcesPath() + relative;
    }

private:
    static std::optional<std::string>& Storage() {
        static std::optional<std::string> value;
        return value;
    }
};
