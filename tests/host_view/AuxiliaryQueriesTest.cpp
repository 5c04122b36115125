// "FetchProjectAuxiliaryData" over a small loaded project, driven as host messages; the expected
// values are worked out by hand from the project below.
//
// Project 1920x1080, shown 720x405 on a view of 1080x2340 (logical screen 720x1560), 30 fps:
//   root (group, 0..10 s)
//     a  empty layer, timeline 1..6 s, 200x100 at (100, 50) (host translation, y down)
//     b  empty layer, 0..10 s, 100x100, translation keyed (0,0,0) at 0 s and (2,4,6) at 2 s
//     g  empty layer, 0..10 s, at (100, 0) turned 90 degrees
//     c  empty layer, 0..10 s, bound to g
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "HostViewSupport.h"

namespace hostview::auxiliary_queries_test {
namespace {

using Json = nlohmann::json;

const std::string kTranslateCurve =
    R"([{"time":0,"value":[0,0,0],"inControlPoint":[{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0}],)"
    R"("outControlPoint":[{"x":0.5,"y":0.5},{"x":0.5,"y":1},{"x":0.5,"y":1.5}]},)"
    R"({"time":2,"value":[2,4,6],"inControlPoint":[{"x":1.5,"y":1.5},{"x":1.5,"y":3},{"x":1.5,"y":4.5}],)"
    R"("outControlPoint":[{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0}]}])";

Json Param(const char* name, int type, const std::string& value, const std::string* curve = nullptr) {
    Json p = {{"name", name}, {"valueType", type}, {"value", value}};
    p["curve"] = curve ? Json(*curve) : Json(nullptr);
    return p;
}

Json Node(const char* guid, int type, double start, double duration, Json params, Json children = Json::array()) {
    return {{"guid", guid},      {"type", type},           {"enable", true},
            {"enable3D", false}, {"bind", nullptr},        {"start", start},
            {"duration", duration}, {"parameters", params}, {"childEntities", children},
            {"childEffects", Json::array()}};
}

Json Project() {
    Json a = Node("a", 7, 1.0, 5.0,
                  Json::array({Param("Size", 100, R"({"x":200,"y":100})"), Param("Translate", 101, R"({"x":100,"y":50,"z":0})")}));
    Json b = Node("b", 7, 0.0, 10.0,
                  Json::array({Param("Size", 100, R"({"x":100,"y":100})"),
                               Param("Translate", 101, R"({"x":0,"y":0,"z":0})", &kTranslateCurve)}));
    Json g = Node("g", 7, 0.0, 10.0,
                  Json::array({Param("Size", 100, R"({"x":10,"y":10})"), Param("Translate", 101, R"({"x":100,"y":0,"z":0})"),
                               Param("Rotation", 101, R"({"x":0,"y":0,"z":90})")}));
    Json c = Node("c", 7, 0.0, 10.0, Json::array({Param("Size", 100, R"({"x":10,"y":10})")}));
    c["bind"] = "g";
    return Node("root", 0, 0.0, 10.0, Json::array(), Json::array({a, b, g, c}));
}

class AuxiliaryQueriesTest : public ViewEngineTest {
protected:
    void SetUp() override {
        ViewEngineTest::SetUp();
        ASSERT_FALSE(Failed(Run("UpdateProjectFrameRate", std::string("30"))));
        const auto sized = Run("UpdateProjectSizeAndRenderSize",
                               std::string(R"({"projectSize":{"x":1920,"y":1080},"renderSize":{"x":480,"y":270},)"
                                           R"("screentSize":{"x":1080,"y":2340}})"));
        ASSERT_FALSE(Failed(sized));
        // The host answers each layer's JSON with the node's parameters.
        const std::function<void(const Json&)> answer = [&](const Json& node) {
            host->SetLayerJson(node["guid"].get<std::string>(), Json{{"parameters", node["parameters"]}}.dump());
            for (const Json& child : node["childEntities"]) answer(child);
        };
        const Json project = Project();
        answer(project);
        const Json load = {{"entityData", project.dump()}, {"preloadAllLayer", true}};
        const auto loaded = Run("LoadEntity", load.dump());
        ASSERT_FALSE(Failed(loaded)) << ErrorTexts().size();
    }

    // One query item; the completion of the whole request.
    HostEvent Fetch(int type, double renderTime, const std::string& args) {
        const Json request = Json::array({{{"dataType", type}, {"renderTime", renderTime}, {"args", args}}});
        return Run("FetchProjectAuxiliaryData", request.dump());
    }
    // The result text of the single item.
    std::string Result(int type, double renderTime, const std::string& args) {
        const auto done = Fetch(type, renderTime, args);
        EXPECT_FALSE(Failed(done)) << (ErrorTexts().empty() ? "" : ErrorTexts().back());
        const Json reply = Json::parse(done.Text("result").value_or("[]"));
        EXPECT_EQ(reply.size(), 1u);
        if (reply.size() != 1) return "<no reply>";
        EXPECT_EQ(reply[0]["dataType"].get<int>(), type);
        return reply[0]["result"].get<std::string>();
    }
};

void ExpectPoint(const Json& p, double x, double y) {
    EXPECT_NEAR(p["x"].get<double>(), x, 1e-4 * std::max(1.0, std::fabs(x))) << p.dump();
    EXPECT_NEAR(p["y"].get<double>(), y, 1e-4 * std::max(1.0, std::fabs(y))) << p.dump();
}

TEST_F(AuxiliaryQueriesTest, LayerBoundingMapsTheCornersAndThePivotToTheScreen) {
    const std::string text = Result(0, 2.0, R"(["a"])");
    const Json r = Json::parse(text);
    ASSERT_EQ(r.size(), 1u) << text;
    const Json& a = r[0];
    const std::vector<std::string> keys{"sourceEntity", "leftTop", "leftBottom", "rightTop", "rightBottom", "pivot", "isValid"};
    std::vector<std::string> order;
    const auto ordered = nlohmann::ordered_json::parse(text);
    for (const auto& [k, v] : ordered[0].items()) order.push_back(k);
    EXPECT_EQ(order, keys);
    EXPECT_EQ(a["sourceEntity"], "a");
    // Canvas (0, 0)..(200, -100): u = (x + 960) / 1920, v = (577.5 + 405 (540 - y) / 1080) / 1560.
    ExpectPoint(a["leftTop"], 0.5, 0.5);
    ExpectPoint(a["leftBottom"], 0.5, 817.5 / 1560.0);
    ExpectPoint(a["rightTop"], 1160.0 / 1920.0, 0.5);
    ExpectPoint(a["rightBottom"], 1160.0 / 1920.0, 817.5 / 1560.0);
    ExpectPoint(a["pivot"], 1060.0 / 1920.0, 798.75 / 1560.0);
    EXPECT_EQ(a["isValid"], true);
}

TEST_F(AuxiliaryQueriesTest, LayerBoundingSkipsLayersOutsideTheirTimeAndFailsForUnknownOnes) {
    EXPECT_EQ(Result(0, 2.0, "[]"), "[]");
    EXPECT_EQ(Result(0, 0.5, R"(["a"])"), "[]");  // a starts at 1 s
    EXPECT_EQ(Result(0, 6.5, R"(["a"])"), "[]");  // and ends at 6 s
    const auto unknown = Fetch(0, 2.0, R"(["nobody"])");
    EXPECT_TRUE(Failed(unknown));
    EXPECT_EQ(unknown.Text("result"), "");
}

TEST_F(AuxiliaryQueriesTest, BeforeTheViewIsSizedTheScreenPointsAreNaN) {
    engine->renderEngine().UpdateScreenSizeInfo({}, {});
    const std::string text = Result(0, 2.0, R"(["a"])");
    const Json r = Json::parse(text);  // still valid JSON
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["leftTop"]["x"], "NaN");
    EXPECT_EQ(r[0]["pivot"]["y"], "NaN");
}

TEST_F(AuxiliaryQueriesTest, NewAnchorPointTranslationsKeepTheLayerInPlace) {
    // Not animated: one entry at the request's time; the bottom-right corner of a is at (200, 100).
    EXPECT_EQ(Result(2, 0.0, R"([{"sourceEntity":"a","newPivot":{"x":1,"y":1},"renderTime":2}])"),
              R"([{"newAnchorPointTransformationList":[{"time":2.0,"newTranslate":{"x":200,"y":100,"z":0},)"
              R"("pivot":{"x":1,"y":1}}],"sourceEntity":"a"}])");
    // Animated: one entry per keyframe, at the keyframe's time relative to the layer's start.
    const Json b = Json::parse(Result(2, 0.0, R"([{"sourceEntity":"b","newPivot":{"x":0,"y":0},"renderTime":1}])"));
    ASSERT_EQ(b.size(), 1u);
    const Json& list = b[0]["newAnchorPointTransformationList"];
    ASSERT_EQ(list.size(), 2u) << b.dump();
    EXPECT_DOUBLE_EQ(list[0]["time"].get<double>(), 0.0);
    ExpectPoint(list[0]["newTranslate"], -50.0, -50.0);
    EXPECT_DOUBLE_EQ(list[1]["time"].get<double>(), 2.0);
    ExpectPoint(list[1]["newTranslate"], 2.0 - 50.0, 4.0 - 50.0);
    // Unknown and out-of-time entities answer an empty list.
    EXPECT_EQ(Result(2, 0.0, R"([{"sourceEntity":"zz","newPivot":{"x":0,"y":0},"renderTime":2},)"
                             R"({"sourceEntity":"a","newPivot":{"x":0,"y":0},"renderTime":0.5}])"),
              R"([{"newAnchorPointTransformationList":[],"sourceEntity":"zz"},)"
              R"({"newAnchorPointTransformationList":[],"sourceEntity":"a"}])");
    EXPECT_NE(ErrorTexts().back().find("---Entity不存在---"), std::string::npos);
}

TEST_F(AuxiliaryQueriesTest, AnchorPointsAlongTheTranslationCurve) {
    const Json r = Json::parse(Result(3, 0.0, R"(["b","a"])"));
    ASSERT_EQ(r.size(), 2u);
    const Json& list = r[0]["newAnchorPointTransformationList"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_DOUBLE_EQ(list[0]["time"].get<double>(), 0.0);
    ExpectPoint(list[0]["point"], 0.5, 0.5);
    // At 2 s the centre is at canvas (2, -4).
    ExpectPoint(list[1]["point"], 962.0 / 1920.0, (577.5 + 405.0 * 544.0 / 1080.0) / 1560.0);
    // a is not animated: an empty list (the raw reply, in record order).
    EXPECT_EQ(Result(3, 0.0, R"(["a"])"), R"([{"newAnchorPointTransformationList":[],"sourceEntity":"a"}])");
}

TEST_F(AuxiliaryQueriesTest, ParameterValuesAreAnsweredUnderTheKeyParamater) {
    // The raw reply: only a's Size is found; the wire form keeps its record order (name,
    // valueType, value, curve) and a serialised parameter carries no curve.
    EXPECT_EQ(Result(4, 0.0, R"([{"sourceEntity":"a","parameterName":"Size"},)"
                             R"({"sourceEntity":"a","parameterName":"Nothing"},)"
                             R"({"sourceEntity":"zz","parameterName":"Size"}])"),
              R"([{"sourceEntity":"a","paramater":{"name":"Size","valueType":100,"value":"{\"x\":200,\"y\":100}","curve":null}}])");
    // The same through the whole completion text, envelope included.
    const auto done = Fetch(4, 2.0, R"([{"sourceEntity":"g","parameterName":"Translate"}])");
    ASSERT_FALSE(Failed(done));
    EXPECT_EQ(done.Text("result"),
              R"([{"dataType":4,"result":"[{\"sourceEntity\":\"g\",\"paramater\":{\"name\":\"Translate\",)"
              R"(\"valueType\":101,\"value\":\"{\\\"x\\\":100,\\\"y\\\":0,\\\"z\\\":0}\",\"curve\":null}}]"}])");
    EXPECT_EQ(Result(4, 0.0, R"([{"sourceEntity":"a","parameterName":"Nothing"}])"), "");
}

TEST_F(AuxiliaryQueriesTest, ScreenOffsetOfAPivotMove) {
    // Moving the pivot of a from its centre to its bottom-right corner moves it by half the
    // displayed width and height: (100, 50) project pixels, y down, in canvas units of 720x405.
    const std::string request =
        R"({"sourceEntity":"a","offset":{"x":5,"y":6},"canvasSize":{"x":720,"y":405},"newPivot":{"x":1,"y":1},"oldPivot":{"x":0.5,"y":0.5}})";
    const Json r = Json::parse(Result(5, 2.0, request));
    EXPECT_EQ(r["sourceEntity"], "a");
    ExpectPoint(r["offset"], 100.0, 50.0);
    // An unknown entity and a time outside the layer keep the request's offset.
    const std::string unknown =
        R"({"sourceEntity":"zz","offset":{"x":5,"y":6},"canvasSize":{"x":720,"y":405},"newPivot":{"x":1,"y":1},"oldPivot":{"x":0.5,"y":0.5}})";
    EXPECT_EQ(Result(5, 2.0, unknown), R"({"sourceEntity":"zz","offset":{"x":5,"y":6}})");
    EXPECT_EQ(Result(5, 0.5, request), R"({"sourceEntity":"a","offset":{"x":5,"y":6}})");
}

TEST_F(AuxiliaryQueriesTest, TranslationsAreExpressedInTheParentFrame) {
    // Under the root (no turn, no offset) a translation is unchanged.
    ExpectPoint(Json::parse(Result(6, 2.0, R"({"sourceEntity":"a","translate":{"x":30,"y":-20}})"))["translate"], 30.0, -20.0);
    // Bound to g, at (100, 0) and turned 90 degrees: (110, 0) is (10, 0) from g, turned back (0, -10).
    const Json r = Json::parse(Result(6, 2.0, R"({"sourceEntity":"c","translate":{"x":110,"y":0}})"));
    EXPECT_EQ(r["sourceEntity"], "c");
    EXPECT_NEAR(r["translate"]["x"].get<double>(), 0.0, 1e-4);
    EXPECT_NEAR(r["translate"]["y"].get<double>(), -10.0, 1e-4);
    // Unknown: the request's values.
    EXPECT_EQ(Result(6, 2.0, R"({"sourceEntity":"zz","translate":{"x":1.5,"y":2}})"),
              R"({"sourceEntity":"zz","translate":{"x":1.5,"y":2}})");
}

TEST_F(AuxiliaryQueriesTest, CameraFramesAndUnknownTypesAnswerEmptyWhileTheOthersKeepTheirResults) {
    const Json request = Json::array({{{"dataType", 1}, {"renderTime", 2.0}, {"args", R"([{"sourceEntity":"a","cameraMode":1}])"}},
                                      {{"dataType", 9}, {"renderTime", 2.0}, {"args", "x"}},
                                      {{"dataType", 0}, {"renderTime", 2.0}, {"args", "[]"}}});
    const auto done = Run("FetchProjectAuxiliaryData", request.dump());
    ASSERT_FALSE(Failed(done));
    EXPECT_EQ(done.Text("result"),
              R"([{"dataType":1,"result":""},{"dataType":9,"result":""},{"dataType":0,"result":"[]"}])");
    // Arguments that do not parse fail the whole request.
    EXPECT_TRUE(Failed(Fetch(0, 2.0, "not json")));
}

}  // namespace
}  // namespace hostview::auxiliary_queries_test
