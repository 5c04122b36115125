#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "support/EffectFamilyTestSupport.h"

namespace sparkle_dot_outline_test {
namespace {

using namespace efftest;

TEST(DevDump, Seq) {
    for (const char* key : {"9_18_0", "9_18_1", "9_18_2"}) {
        auto e = MakeLoaded(key);
        auto in = TargetHolding(GradientFixture());
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(16, 16);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        std::map<const void*, std::string> names{{in.get(), "in"}, {out.get(), "out"}};
        auto name = [&](const void* t) {
            auto it = names.find(t);
            if (it != names.end()) return it->second;
            std::string n = "T" + std::to_string(names.size() - 1);
            names[t] = n;
            return n;
        };
        printf("== %s\n", key);
        for (size_t i = 0; i < rec.size(); ++i) {
            const auto& d = rec[i];
            std::string inp;
            for (auto& [k, t] : d.textures) inp += " " + k + "=" + name(t.id);
            printf("%s pass %d -> %s |%s\n", d.isCopy() ? "copy" : d.shader.c_str(), d.pass, name(d.target.id).c_str(), inp.c_str());
            if (d.pass == 3 || d.shader.find("Pixel") != std::string::npos || d.shader.find("lock") != std::string::npos || d.shader.find("normal") != std::string::npos|| d.shader.find("Trit") != std::string::npos) {
                for (auto& [k, f] : d.floats) printf("   f %s=%g\n", k.c_str(), f);
                for (auto& [k, f] : d.ints) printf("   i %s=%d\n", k.c_str(), f);
                for (auto& [k, f] : d.vectors) printf("   v %s=%g,%g,%g,%g\n", k.c_str(), f.x, f.y, f.z, f.w);
            }
        }
    }
}

}  // namespace
}  // namespace sparkle_dot_outline_test
