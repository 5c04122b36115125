#include "host/ZREffectFrameworkService.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "common/debug/IOExtension.h"
#include "effects/framework/debug/ETEffectCapture.h"
#include "effects/framework/debug/ETIOPlus.h"
#include "effects/framework/layers/ZREffectRenderBase.h"
#include "effects/framework/layers/ZRModrelEffectRenderLayer.h"
#include "effects/framework/layers/ZRMotionTileRenderLayer.h"
#include "effects/framework/layers/ZRSptrEffectRenderLayer.h"

namespace orvik {

void ZREffectFrameworkService::SetDefaultResourcesPath(const std::string& folder) {
    ZREffectRenderBase::SetDefaultResourcesPath(folder);
}

namespace {

[[noreturn]] void RefuseCaptureFolder(const std::string& folder, const std::string& why) {
    throw std::invalid_argument("CaptureEffectsTemp: the capture folder \"" + folder + "\" cannot be made: " + why);
}

// Refuses, before anything is switched on, a folder that is no folder or that cannot be made
// because a part of its path is a file (or anything else that is not a folder).
void CheckCaptureFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    if (folder.find('\0') != std::string::npos) {
        RefuseCaptureFolder(folder.substr(0, folder.find('\0')) + "\\0" + folder.substr(folder.find('\0') + 1),
                            "the path holds a NUL byte");
    }
    std::error_code ec;
    for (fs::path part = fs::path(folder); !part.empty(); part = part.parent_path()) {
        const auto status = fs::status(part, ec);
        if (status.type() == fs::file_type::not_found) {
            if (part == part.parent_path()) break;
            continue;
        }
        if (ec) RefuseCaptureFolder(folder, "\"" + part.string() + "\": " + ec.message());
        if (!fs::is_directory(status)) {
            RefuseCaptureFolder(folder, part == fs::path(folder) ? std::string("it exists and is not a folder")
                                                                 : "\"" + part.string() + "\" is not a folder");
        }
        return;
    }
}

}  // namespace

void ZREffectFrameworkService::BeginEffectCapture(const std::string& folder) {
    if (!folder.empty()) CheckCaptureFolder(folder);
    // What a capture that fails on its way in must give back: the folders the dumps go to.
    const std::string tempRoot = ET::ETIOPlus::TempDirRoot();
    const std::string basePath = IOExtension::BasePath;
    auto restore = [&] {
        ET::ETEffectCapture::End();
        ET::ETIOPlus::TempDirRoot(tempRoot);
        IOExtension::BasePath = basePath;
    };
    try {
        ET::ETEffectCapture::Begin(folder);
    } catch (...) {
        restore();
        throw;
    }
    // The package layers write the pictures of every track under the folder as well. A folder
    // they cannot prepare ends the capture again: no switch stays on for later frames.
    try {
        ZRModrelEffectRenderLayer::SetSaveTempRTToLocal(folder);
    } catch (...) {
        ZRModrelEffectRenderLayer::SetSaveTempEnd();
        restore();
        throw;
    }
}

void ZREffectFrameworkService::EndEffectCapture() {
    ZRModrelEffectRenderLayer::SetSaveTempEnd();
    ET::ETEffectCapture::End();
}

void ZREffectFrameworkService::Install() {
    OrvikEngineServices::InstallEffectFrameworkService(std::make_shared<ZREffectFrameworkService>());
    // The effect framework's layer classes.
    ZRModrelEffectRenderLayer::RegisterLayerClass();
    ZRSptrEffectRenderLayer::RegisterLayerClass();
    Ovrik_AE::MdEffects::ZRMotionTileRenderLayer::RegisterLayerClass();
}

}  // namespace orvik
