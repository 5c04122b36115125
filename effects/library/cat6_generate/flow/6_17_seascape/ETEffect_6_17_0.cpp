#include "effects/library/cat6_generate/flow/6_17_seascape/ETEffect_6_17_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "platform/gpu/Shader.h"

namespace ET {

namespace {
std::int32_t SeascapeId(const char* key) { return orvik::gpu::Shader::PropertyToID(key); }
}  // namespace

std::string ETEffect_6_17_0_SeascapeMX3D海景::GetEffectDescription() { return "<6_17_0>[MX][3D海景]"; }

std::int32_t ETEffect_6_17_0_SeascapeMX3D海景::GetVersion() { return 20240724; }

ETEffectParamList ETEffect_6_17_0_SeascapeMX3D海景::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_NightMode", ETParamType::Int, "0", "夜晚");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_WaveHeight", ETParamType::Double, "0.5", "海浪高度", CreateSliderStyle(0.1, 1));
    AddParamDesc(list, "_WaveChoppy", ETParamType::Double, "0.5", "海浪大小", CreateSliderStyle(0.1, 2));
    AddParamDesc(list, "_WaveFrequency", ETParamType::Double, "0.5", "水波频率", CreateSliderStyle(0.1, 0.75));
    AddParamDesc(list, "_BaseColor", ETParamType::Color, "0.1,0.19,0.22,1", "基色");
    AddParamDesc(list, "_DiffuseColor", ETParamType::Color, "0.55,0.9,0.7,1", "海浪反射颜色");
    AddParamDesc(list, "_WaveBlendColor", ETParamType::Color, "1,1,1,1", "海浪混合颜色");
    AddParamDesc(list, "_SkyBlendColor", ETParamType::Color, "1,1,1,1", "天空混合颜色");
    AddParamDesc(list, "_Octave", ETParamType::Int, "4", "八度", CreateSliderStyle(1, 8));
    AddParamDesc(list, "_MapDetail", ETParamType::Int, "3", "详情", CreateSliderStyle(1, 5));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "缩放", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "阿尔法", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Adaptive", ETParamType::Int, "1", "适应图层", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "位移");
    AddParamDesc(list, "_Rotation", ETParamType::Vector4, "0,0,0,0", "角度");
    return list;
}

ETRenderStatus ETEffect_6_17_0_SeascapeMX3D海景::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                        const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                        const ExtProducer& ext) {
    const orvik::Vector4 p = GetMatVector(SeascapeId("_Position"));
    const orvik::Vector4 r = GetMatVector(SeascapeId("_Rotation"));
    WritePhase("_WaveEvolution", "_Intensity", nrfi);
    SetupVector4Value("_Offset", SeascapeId("_Offset"), orvik::Vector4(p.x, p.y, 0.0f, 0.0f));
    SetupDoubleValue("_CamProgress", SeascapeId("_CamProgress"), p.z);
    SetupDoubleValue("_CamLandscape", SeascapeId("_CamLandscape"), r.x);
    SetupDoubleValue("_CamPotrait", SeascapeId("_CamPotrait"), r.y);
    SetupDoubleValue("_ProgressC", SeascapeId("_ProgressC"), r.z);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_6_17_0_SeascapeMX3D海景);

}  // namespace ET
