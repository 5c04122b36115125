#pragma once
// Test stand-ins for the child effects a parent creates by key: a child that records every setter
// call and draw into a shared log (interleaved with the GPU draws of a live DrawRecorder) and answers
// a fixed status, and the merged sequence of child calls and GPU draws with the textures named.
// By default a stand-in logs its integer, double and texture setters; bound with
// Setters::All it logs its colour and vector setters too.
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace childstandin {

using orvik::gpu::DrawRecorder;
using orvik::gpu::Texture;
using ET::ETRenderStatus;

// What the children were told and asked to draw, in order, interleaved with the draws of the
// GPU (the luma key's own passes and copies) by the draw count at each child call.
struct CallLog {
    struct Entry {
        size_t drawsBefore;
        std::string text;
        const Texture* texture;  // named when the sequence is written out
    };
    std::vector<Entry> entries;

    void Add(std::string text, const Texture* t = nullptr) {
        const size_t draws = DrawRecorder::Active() ? DrawRecorder::Active()->size() : 0;
        entries.push_back({draws, std::move(text), t});
    }
};

inline std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

enum class Setters { Basic, All };

// A child that records its setters and draws, draws nothing and answers a fixed status.
class ChildStandIn final : public ET::ETEffect {
public:
    ChildStandIn(std::string label, std::shared_ptr<CallLog> log, ETRenderStatus status,
                 Setters setters = Setters::Basic)
        : ET::ETEffect("Test/Solid"), label_(std::move(label)), log_(std::move(log)), status_(status),
          all_(setters == Setters::All) {}
    static ET::ETEffectParamList GetParameters() { return {}; }

    void SetupIntegerValue(const std::string& key, std::int32_t id, std::int32_t v) override {
        log_->Add(label_ + ".Int " + key + "=" + std::to_string(v));
        ETEffect::SetupIntegerValue(key, id, v);
    }
    void SetupDoubleValue(const std::string& key, std::int32_t id, double v) override {
        log_->Add(label_ + ".Double " + key + "=" + Num(v));
        ETEffect::SetupDoubleValue(key, id, v);
    }
    void SetupColorValue(const std::string& key, std::int32_t id, const orvik::Color& v) override {
        if (all_) log_->Add(label_ + ".Color " + key + "=" + Num(v.r) + "," + Num(v.g) + "," + Num(v.b) + "," + Num(v.a));
        ETEffect::SetupColorValue(key, id, v);
    }
    void SetupVector4Value(const std::string& key, std::int32_t id, const orvik::Vector4& v) override {
        if (all_) log_->Add(label_ + ".Vector4 " + key + "=" + Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + "," + Num(v.w));
        ETEffect::SetupVector4Value(key, id, v);
    }
    void SetupUrlInputValue(const std::string& key, std::int32_t id, const TexturePtr& v, const std::string& n) override {
        log_->Add(label_ + ".Tex " + key, v.get());
        ETEffect::SetupUrlInputValue(key, id, v, n);
    }
    ETRenderStatus DoBlit(std::int64_t, std::int64_t, const RenderTexturePtr& output, std::int32_t pass,
                          const ExtProducer&) override {
        log_->Add(label_ + ".Draw pass " + std::to_string(pass), output.get());
        return status_;
    }

private:
    std::string label_;
    std::shared_ptr<CallLog> log_;
    ETRenderStatus status_;
    bool all_;
};

// Binds a stand-in labelled `label` to `key` while the returned registration lives.
inline std::unique_ptr<ET::ETEffectFactory::ScopedTestRegistration> BindStandIn(const std::string& key,
                                                                                 const std::string& label,
                                                                                 std::shared_ptr<CallLog> log,
                                                                                 ETRenderStatus status,
                                                                                 Setters setters = Setters::Basic) {
    return std::make_unique<ET::ETEffectFactory::ScopedTestRegistration>(
        key, [label, log, status, setters] { return ET::ETEffect::New<ChildStandIn>(label, log, status, setters); });
}

// How a GPU draw stands in a sequence: its line, or nothing to leave the draw out. `name` names a
// texture as the sequence names it.
using TextureNamer = std::function<std::string(const Texture*)>;
using DrawLine = std::function<std::optional<std::string>(const orvik::gpu::RecordedDraw&, const TextureNamer& name)>;

// The child calls and GPU draws in one sequence, each draw written by `drawLine`; textures named
// "in" / "out" as given, others T1, T2, ... in order of first appearance.
inline std::vector<std::string> Sequence(const CallLog& log, const DrawRecorder& rec, const Texture* in, const Texture* out,
                                         const DrawLine& drawLine) {
    std::map<const Texture*, std::string> names{{in, "in"}, {out, "out"}};
    const TextureNamer name = [&](const Texture* t) {
        auto it = names.find(t);
        if (it != names.end()) return it->second;
        const std::string n = "T" + std::to_string(names.size() - 1);
        names.emplace(t, n);
        return n;
    };
    std::vector<std::string> seq;
    size_t drawn = 0;
    auto flushDraws = [&](size_t upTo) {
        for (; drawn < upTo; ++drawn)
            if (std::optional<std::string> line = drawLine(rec[drawn], name)) seq.push_back(std::move(*line));
    };
    for (const auto& e : log.entries) {
        flushDraws(e.drawsBefore);
        seq.push_back(e.texture ? e.text + "=" + name(e.texture) : e.text);
    }
    flushDraws(rec.size());
    return seq;
}

// The same with copies as "copy a->b" and every other draw as "own pass N->target".
inline std::vector<std::string> Sequence(const CallLog& log, const DrawRecorder& rec, const Texture* in, const Texture* out) {
    return Sequence(log, rec, in, out, [](const orvik::gpu::RecordedDraw& d, const TextureNamer& name) {
        return std::optional<std::string>(d.isCopy() ? "copy " + name(d.source.id) + "->" + name(d.target.id)
                                                     : "own pass " + std::to_string(d.pass) + "->" + name(d.target.id));
    });
}

}  // namespace childstandin
