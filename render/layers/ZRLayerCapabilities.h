#pragma once
// Capability interfaces of render layers.
//
// The ones the frame preload tests a layer for live with the project
// (project/layer/IOrvikLayerCapabilities.h: group output, camera, transform modifier, child-effect
// host and child effect); the render library adds the resource-recycling receiver.
#include "platform/tasks/Task.h"
#include "project/layer/IOrvikLayerCapabilities.h"

// A layer that frees its heavy resources while its node is not part of the frames being rendered
// (ZRLayerResourceRecycler drives it around every frame).
class IZRLayerResourceRecyclingReceiver {
public:
    virtual ~IZRLayerResourceRecyclingReceiver() = default;
    // After the frame rendered, on the layers freed before it.
    virtual orvik::Task<void> LayerResourceRecyclingAfterRender() = 0;
    // Before the frame renders, on the layers of the previous frame that this frame does not use.
    virtual orvik::Task<void> LayerResourceRecyclingBeforeRender() = 0;
    // Before the frame renders, on the layers of this frame the previous frame did not restore.
    virtual orvik::Task<void> LayerResourceRestore() = 0;
};
