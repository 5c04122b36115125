#pragma once
// The text engine's part of the layer renderer's clean-up: every cached text (with the text mesh
// pool and the text materials) and then every cached font are released whenever the layer
// renderer cleans up.
namespace ZR_Text {

// Registers the clean-up hook with ZRLayerRenderer; later calls do nothing (engine boot calls it,
// and a process may boot the engine more than once). Main thread only.
void RegisterTextEngineCleanup();

// What the hook runs: ZR_TextFactory::Clear, then ZR_TextFontFactory::Clear.
void CleanupTextEngine();

}  // namespace ZR_Text
