/*
 * Builds tone curves per channel and packs them into a texture one texel high. Point lists come
 * from the caller or from XML text; each runs through the one shared curveMaker, whose Table is
 * copied into its channel of FData before the next channel reuses the builder. CommitCurve carries
 * FData to the texture, so the curves set by SetCurveParams show up there only after
 * RunWithXmlparams or another committing call.
 */
#include "curves/colour/ZRCurveMaker.h"

#include <pugixml.hpp>

#include <sstream>
#include <stdexcept>
#include <vector>

#include "common/NumberText.h"
#include "platform/math/Color.h"

namespace ZRCoreRender::Algorithm {

namespace {

std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Running up to i == text.size() emits the final piece too: "a,,b" gives three pieces and
    // empty text gives one empty piece. The pieces are views into text and must not outlive it.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The markup inside an element, as written (text escaped, child elements included).
std::string InnerXml(const pugi::xml_node& element) {
    std::ostringstream out;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        child.print(out, "", pugi::format_raw);
    return out.str();
}

}  // namespace

ZRCurveTexture::ZRCurveTexture() { Reset(); }

void ZRCurveTexture::Reset() {
    // FData is interleaved as 4 * level + channel, so channel 2 of level 128 is entry 514.
    for (size_t i = 0; i < 256; ++i)
        for (size_t c = 0; c < 4; ++c) FData[4 * i + c] = static_cast<std::uint16_t>(i);
}

void ZRCurveTexture::SetChannelCurve(int channelID) {
    // Without this check channel 4 would write into the next level's first entry and, at level
    // 255, to entry 1024, past the end.
    if (channelID < 0 || channelID > 3)
        throw std::out_of_range("ZRCurveTexture::SetChannelCurve: channel " + std::to_string(channelID) +
                                " is outside 0..3");
    for (size_t i = 0; i < 256; ++i)
        FData[4 * i + static_cast<size_t>(channelID)] = static_cast<std::uint16_t>(curveMaker.Table[i]);
}

std::shared_ptr<orvik::gpu::Texture2D> ZRCurveTexture::CommitCurve() {
    // The texture is created once and then rewritten, so holders of an earlier returned pointer
    // see later commits, until Release drops it and the next commit creates another.
    if (!CurveTexture) {
        CurveTexture = orvik::gpu::Texture2D::Create(256, 1, orvik::gpu::TextureFormat::RGBA32);
        CurveTexture->setWrapMode(orvik::gpu::TextureWrapMode::Clamp);
        CurveTexture->setFilterMode(orvik::gpu::FilterMode::Bilinear);
    }
    std::vector<orvik::Color> pixels(256);
    for (size_t i = 0; i < 256; ++i) {
        pixels[i] = orvik::Color(FData[4 * i] / 256.0f, FData[4 * i + 1] / 256.0f, FData[4 * i + 2] / 256.0f,
                                 FData[4 * i + 3] / 256.0f);
    }
    CurveTexture->SetPixels(pixels);
    CurveTexture->Apply();
    return CurveTexture;
}

ZRCurveMaker::ZRCurveMaker() : pCurveMaker(std::make_unique<ZRCurveTexture>()) {}

void ZRCurveMaker::MakeCurveChannel(const PointList& list, int channelID) {
    if (list.empty()) return;
    ZRCurve& curve = pCurveMaker->curveMaker;
    // Drops the previous channel's points, which would otherwise mix into this curve. In slot mode
    // the reset also supplies (0, 0) and (255, 255), so the single pair (128, 150) still gives a
    // three-point curve; spline mode works from the listed points alone.
    curve.Reset();
    for (const orvik::Vector2Int& p : list) {
        if (bUseNewCurve)
            curve.AppendPS(p.x, p.y);
        else
            curve.Append(p.x, p.y);
    }
    if (bUseNewCurve)
        curve.MakeCurvePS();
    else
        curve.MakeCurve();
    pCurveMaker->SetChannelCurve(channelID);
}

std::shared_ptr<orvik::gpu::Texture2D> ZRCurveMaker::RGBChannel(const PointList& list) {
    // Alpha keeps its curve. An empty list leaves the tables as they are, but the commit still
    // happens.
    MakeCurveChannel(list, 0);
    MakeCurveChannel(list, 1);
    MakeCurveChannel(list, 2);
    return pCurveMaker->CommitCurve();
}

std::shared_ptr<orvik::gpu::Texture2D> ZRCurveMaker::RChannel(const PointList& list) {
    MakeCurveChannel(list, 0);
    return pCurveMaker->CommitCurve();
}

std::shared_ptr<orvik::gpu::Texture2D> ZRCurveMaker::GChannel(const PointList& list) {
    MakeCurveChannel(list, 1);
    return pCurveMaker->CommitCurve();
}

std::shared_ptr<orvik::gpu::Texture2D> ZRCurveMaker::BChannel(const PointList& list) {
    MakeCurveChannel(list, 2);
    return pCurveMaker->CommitCurve();
}

void ZRCurveMaker::SetCurveParams(const std::string& xml_params) {
    // Resetting before the parse means that malformed XML leaves FData at identity, while the
    // texture keeps its last committed content.
    pCurveMaker->Reset();
    // The wrapper gives the channel elements one parent to walk. Its five opening characters count
    // in the reported offset, so offset 5 is the first character of xml_params.
    const std::string wrapped = "<xml>" + xml_params + "</xml>";
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(wrapped.data(), wrapped.size(), pugi::parse_default,
                                                          pugi::encoding_utf8);
    if (!parsed)
        throw std::invalid_argument(std::string("SetCurveParams: the curve parameters are not well-formed XML (") +
                                    parsed.description() + " at offset " + std::to_string(parsed.offset) + ")");
    const pugi::xml_node root = doc.first_child();
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        const std::string_view name = node.name();
        // -1 marks an unused place, which the loop below skips. Names match in exact case, so "r"
        // is ignored.
        int channels[4] = {-1, -1, -1, -1};
        if (name == "R") channels[0] = 0;
        else if (name == "G") channels[0] = 1;
        else if (name == "B") channels[0] = 2;
        else if (name == "A") channels[0] = 3;
        else if (name == "ALL") channels[0] = 0, channels[1] = 1, channels[2] = 2, channels[3] = 3;
        else continue;
        // An empty element yields an empty list, so its channel keeps identity or the curve of an
        // earlier element.
        const PointList list = GetChannelValues(InnerXml(node));
        for (int c : channels)
            if (c >= 0) MakeCurveChannel(list, c);
    }
}

std::shared_ptr<orvik::gpu::Texture2D> ZRCurveMaker::RunWithXmlparams() { return pCurveMaker->CommitCurve(); }

ZRCurveMaker::PointList ZRCurveMaker::GetChannelValues(std::string_view xml) {
    PointList list;
    for (std::string_view part : SplitKeepEmpty(xml, ',')) {
        const auto pieces = SplitKeepEmpty(part, '=');
        // An empty part from a stray comma, or "1=2=3", is dropped here. "=5" does have two
        // pieces, so its empty half goes on to ParseInt32.
        if (pieces.size() != 2) continue;
        list.emplace_back(orvik::NumberText::ParseInt32(pieces[0]), orvik::NumberText::ParseInt32(pieces[1]));
    }
    return list;
}

}  // namespace ZRCoreRender::Algorithm
