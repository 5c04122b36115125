/*
 * Boots an engine for a test and finds the preview view through it. Resize takes the host's
 * command route and returns its event, whose exception flag Failed reads. Command sends text
 * straight to the view's game object, so an exception thrown by the view reaches the test itself.
 */
#pragma once
// A booted engine with its preview view, driven as a host drives it.
#include <gtest/gtest.h>

#include <string>

#include "host/view/ZR_OrvikAE_View.h"
#include "host/view/ZRViewQuadRenderer.h"
#include "platform/runtime/GameObject.h"
#include "tests/host_core/HostCoreSupport.h"

namespace hostview {

using hostcore::BootedEngineTest;
using hostcore::HostEvent;
using hostcore::HostString;
using ZRCoreRender::LiteEdit::CheckPreviewOutOfRangeMode;

class ViewEngineTest : public BootedEngineTest {
protected:
    void SetUp() override {
        // The base has to run first, since it provides the engine that the view is looked up in.
        BootedEngineTest::SetUp();
        view = dynamic_cast<ZR_OrvikAE_View*>(engine->aeView());
        ASSERT_NE(view, nullptr) << "the facade found no preview view";
    }

    static bool Failed(const HostEvent& e) { return e.args["hasException"].get<bool>(); }

    // "UpdateProjectSizeAndRenderSize" with the output size and the logical view size.
    HostEvent Resize(int outW, int outH, int viewW, int viewH) {
        // The same size serves as project size and render size.
        const std::string size = "{\"x\":" + std::to_string(outW) + ",\"y\":" + std::to_string(outH) + "}";
        return Run("UpdateProjectSizeAndRenderSize",
                   std::string("{\"projectSize\":") + size + ",\"renderSize\":" + size +
                       ",\"screentSize\":{\"x\":" + std::to_string(viewW) + ",\"y\":" + std::to_string(viewH) + "}}");
    }

    void Command(const std::string& name, const std::string& text) { view->gameObject().SendMessage(name, text); }

    ZR_OrvikAE_View* view = nullptr;
};

}  // namespace hostview
