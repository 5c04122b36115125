// Building one resolved frame: which nodes are visible, one render job per group, and every
// node's layer prepared for the frame (child effects, parameters, placement under bind parents).
#include "project/entity/ZREntityResolverPreloadPolicyV3.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/ZRLogger.h"
#include "project/layer/IOrvikLayerCapabilities.h"
#include "project/layer/IOrvikLayerFactory.h"
#include "project/layer/IOrvikRenderLayer.h"
#include "project/params/ZRLayer3DParameters.h"
#include "project/params/ZRLayerParameters.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "project/transform/CameraMatrices.h"
#include "project/transform/MdTransform.h"
#include "project/transform/ZRUUpdateParentAlgo.h"

namespace {

using LayerPtr = std::shared_ptr<IOrvikRenderLayer>;

bool IsCameraType(ZRRenderLayerType type) {
    return type == ZRRenderLayerType::Camera || type == ZRRenderLayerType::ObservationCamera;
}

bool InRenderTime(const OrvikEntity& e, const PreloadFrameRenderDataIdentifier& id) {
    return OrvikEntityExtension::CheckIfInRenderTime(e, id.time(), id.inverseFrameRate());
}

// A node without parameters yields nullopt, while an existing but empty collection yields an empty
// vector, so UpdateParameters can tell the two apart. The values are copied out of the entity.
std::optional<std::vector<OrvikParameter<>>> WireParameters(const OrvikEntity& e) {
    if (!e.parameters) return std::nullopt;
    return std::vector<OrvikParameter<>>(e.parameters->begin(), e.parameters->end());
}

// Writes the values that depend on the frame request rather than on interpolation. tau is local
// time the caller has already clamped; child effects pass their host's tau and duration, and false
// for enable3D.
void FillSet(ZRLayerParameters& set, const PreloadFrameRenderDataIdentifier& id, double tau, double duration,
             bool enable3D) {
    set.setRenderSize(id.renderSize());
    set.setProjectSize(id.projectSize());
    set.setRenderTime(tau);
    set.setRenderDuration(duration);
    set.setRenderFrameRate(id.frameRate());
    set.setEnable3D(enable3D);
}

bool IsParticleLayer(const IOrvikRenderLayer& layer) { return layer.LayerType() == ZRRenderLayerType::ParticleSystem; }

// The pointer leads into the set the layer currently holds and owns nothing, so it must not be
// kept once that set is replaced. A layer must have received its set before grouping; otherwise
// this throws.
ZRLayer3DParameters* Layer3D(const LayerPtr& layer) {
    const auto& set = layer->currentFrameParameters();
    if (!set) {
        throw std::logic_error("ReBuild3DGroup: the layer " + ZRRenderLayerTypeText(layer->LayerType()) +
                               " has no current parameter set");
    }
    return &set->layer3DParameters;
}

}  // namespace

// ---- Load ------------------------------------------------------------------------------------------

orvik::Task<ZRPreloadedFrameRenderDataPtr> ZREntityResolverPreloadPolicyV3::Load(
    const PreloadFrameRenderDataIdentifier& identifierRef, bool) {
    const PreloadFrameRenderDataIdentifier identifier = identifierRef;  // outlives the caller's reference
    std::deque<EntityPreloadJob> jobs;
    auto frame = std::make_shared<ZRPreloadedFrameRenderData>(defaultCacheCapacity);
    const OrvikEntityPtr& working = identifier.workingEntity();
    const OrvikEntityPtr& focus = identifier.expectedLoadedEntity();

    // With a focus node, only the path from it up to the working node is built, one job per
    // parent. The performRenderingInTimeline flags are not recomputed on this path; the jobs use
    // whatever values the entities already carry.
    if (focus) {
        std::vector<EntityPreloadJob> recorded;
        OrvikEntityPtr current = focus;
        int levels = 0;
        while (current && current != working) {
            OrvikEntityPtr parent = current->physicalParent.lock();
            if (!parent) break;
            // Bounds the climb, so a loop in the physicalParent links cannot hang the load. The
            // levels recorded before the limit are still turned into jobs.
            if (++levels > kMaxIterations + 1) {
                ZRLogger::LogError("PreloadPolicyV3.Load [work:" + (working ? working->guid : std::string()) +
                                   ", expect:" + focus->guid + "] 超过最大迭代次数！");
                break;
            }
            EntityPreloadJob job{parent, {}};
            if (parent->childEntities) {
                for (const auto& child : *parent->childEntities) {
                    if (!child) continue;
                    // Besides the node on the path, a parent contributes only the siblings that
                    // can alter how that node looks: Adjust nodes and cameras, and these only
                    // while in render time. The path node itself is taken without a time check.
                    const bool beside = child->type == ZRRenderLayerType::Adjust || IsCameraType(child->type);
                    if (child == current || (beside && InRenderTime(*child, identifier))) {
                        job.renderEntities.push_back(child);
                    }
                }
            }
            recorded.push_back(std::move(job));
            current = std::move(parent);
        }
        // The climb recorded the innermost parent first. Reversing gives outer groups before inner
        // ones: for working W, group A and focus B, the jobs become W with A, then A with B.
        for (auto it = recorded.rbegin(); it != recorded.rend(); ++it) jobs.push_back(std::move(*it));
    } else if (working) {
        // Without a focus node the whole tree under the working node is walked depth first. A
        // parent is popped before its children are pushed, so its visibility flag is already
        // settled for this frame when a child reads it.
        std::vector<OrvikEntityPtr> stack;
        stack.reserve(defaultCacheCapacity);
        stack.push_back(working);
        while (!stack.empty()) {
            OrvikEntityPtr e = std::move(stack.back());
            stack.pop_back();
            // The working node counts as visible whatever its own time range or enable flag says;
            // without that, the walk could stop at its first node.
            if (e == working) {
                e->performRenderingInTimeline = true;
            } else if (InRenderTime(*e, identifier)) {
                auto parent = e->physicalParent.lock();
                e->performRenderingInTimeline = (parent ? parent->performRenderingInTimeline : true) && e->enable;
            } else {
                e->performRenderingInTimeline = false;
            }
            // Leaves and hidden groups produce no job, and nothing below a hidden group is
            // visited.
            if (!e->childEntities || e->childEntities->empty() || !e->performRenderingInTimeline) continue;

            // A nested Root may already have its picture as a pre-rendered video. Its parameters
            // are brought up to date before HasPreRenderedVideo is asked, so the answer can
            // reflect this frame's values.
            if (e->type == ZRRenderLayerType::Root && !e->entityForWork) {
                auto data = co_await layerFactory_->LoadRenderLayer(e);
                if (data && data->Layer) {
                    if (auto* root = dynamic_cast<IOrvikRootProvider*>(data->Layer.get())) {
                        if (data->LayerParameterProvider) {
                            const bool changed = co_await data->LayerParameterProvider->UpdateParameters(WireParameters(*e));
                            if (changed) co_await data->Layer->OnParameterResourceChanged(data->LayerParameterProvider);
                        }
                        // Skipping here drops both the group's own job and its whole subtree. The
                        // group's layer can still be drawn as a child in its parent's job.
                        if (root->HasPreRenderedVideo()) continue;
                    }
                }
            }
            EntityPreloadJob job{e, {}};
            // The same filtered list feeds the job and the stack, so null, disabled or out-of-time
            // children reach neither. The job keeps child order, but the stack pops the last child
            // first, so sibling groups queue their jobs in reverse.
            for (const auto& child : *e->childEntities) {
                if (child && child->enable && InRenderTime(*child, identifier)) job.renderEntities.push_back(child);
            }
            for (const auto& child : job.renderEntities) stack.push_back(child);
            jobs.push_back(std::move(job));
        }
    }

    // Jobs run strictly one after another on one shared frame. A group prepared as a child in an
    // outer job is therefore found in the frame when its own job asks for it as output.
    while (!jobs.empty()) {
        EntityPreloadJob job = std::move(jobs.front());
        jobs.pop_front();
        co_await PrepareRenderJobAndCache(std::move(job), identifier, frame);
    }
    frame->rootLayer = frame->GetLayer(working);
    co_return frame;
}

// ---- Jobs --------------------------------------------------------------------------------------------

void ZREntityResolverPreloadPolicyV3::CollectPreloadLayers(const OrvikEntityPtr& entity, double, double,
                                                           std::vector<EntityPrepareNode>& bindStack,
                                                           std::deque<EntityPrepareNode>& queue) {
    // The result for a node C bound to B, itself bound to A, is A, B, C, then C again with render
    // set. Ancestors must come first because PrepareLayerBody builds a node's placement from its
    // ancestors' transforms. The two double arguments are not used.
    if (!entity) return;
    // The stack is scratch space shared between calls, so it is emptied before use.
    bindStack.clear();
    bindStack.push_back({entity, false});
    OrvikEntityPtr ancestor = entity->bindParent.lock();
    int count = 0;
    while (ancestor) {
        // Stops on a loop in the bindParent links. At most kMaxIterations ancestors are queued,
        // the nearest ones, and the node itself is still queued.
        if (++count > kMaxIterations) {
            ZRLogger::LogError("CollectPreloadLayers:" + entity->guid + "，迭代超过最大次数！");
            break;
        }
        bindStack.push_back({ancestor, false});
        ancestor = ancestor->bindParent.lock();
    }
    while (!bindStack.empty()) {
        queue.push_back(std::move(bindStack.back()));
        bindStack.pop_back();
    }
    // Only this last entry may put the node into the render queue. Ancestors queued for placement
    // need not belong to the job, so they carry render as false.
    queue.push_back({entity, true});
}

orvik::Task<void> ZREntityResolverPreloadPolicyV3::PrepareRenderJobAndCache(EntityPreloadJob job,
                                                                           PreloadFrameRenderDataIdentifier identifier,
                                                                           ZRPreloadedFrameRenderDataPtr frame) {
    // A job without entities ends before its output layer is prepared, so it leaves nothing in the
    // frame.
    if (job.renderEntities.empty()) co_return;
    ZRRenderJob renderJob;
    // The output group's layer is prepared before its contents. If it is not a root provider,
    // which includes a layer that failed to load, the error is logged and the job goes on with
    // output unset.
    if (job.output) {
        LayerPtr outputLayer = co_await PrepareLayerAndCache(job.output, identifier, frame);
        if (auto root = std::dynamic_pointer_cast<IOrvikRootProvider>(outputLayer)) {
            renderJob.output = std::move(root);
        } else {
            ZRLogger::LogError("准备渲染资源，输出节点 Entity:" + job.output->guid + " 不是编组！");
        }
    }

    std::deque<EntityPrepareNode> queue;
    std::vector<EntityPrepareNode> bindStack;
    const auto& s = job.renderEntities;
    // Cameras are queued ahead of everything else because their matrices must be known when the
    // other layers receive theirs. Going backwards makes the last camera in the list the first
    // candidate: with cameras [K1, K2] both active, K2 is used.
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        if (*it && IsCameraType((*it)->type)) {
            CollectPreloadLayers(*it, identifier.time(), identifier.inverseFrameRate(), bindStack, queue);
        }
    }
    for (const auto& n : s) {
        if (n && !IsCameraType(n->type)) {
            CollectPreloadLayers(n, identifier.time(), identifier.inverseFrameRate(), bindStack, queue);
        }
    }

    std::optional<CameraMatrices> camera;
    bool only3D = false;
    std::vector<LayerPtr> passed;
    for (auto& prepare : queue) {
        const OrvikEntityPtr& n = prepare.entity;
        // A repeated entity is answered from the frame, so the second entry of a node, or an
        // ancestor shared by several nodes, is not loaded again once it has been prepared.
        LayerPtr layer = co_await PrepareLayerAndCache(n, identifier, frame);
        if (!layer) {
            ZRLogger::LogWarning("准备渲染资源，未获取到Entity:" + n->guid + " 对应的 Layer!");
            continue;
        }
        if (!prepare.render) continue;
        // The first enabled, active camera supplies the matrices and is not drawn itself. Any
        // other camera carries on through the loop like an ordinary layer.
        if (n->enable && !camera) {
            if (auto* cam = dynamic_cast<IOrvikCameraProvider*>(layer.get()); cam && cam->IsActive()) {
                camera = cam->GetCameraMatrices();
                only3D = cam->OnlyRender3DLayer();
                continue;
            }
        }
        const auto set = frame->GetParameter(layer);
        if (set) {
            // 3D nodes use the chosen camera, or the shared 3D default when there is none. 2D
            // nodes keep the 2D default even if a camera is active.
            if (n->enable3D) {
                set->setCameraMatrices(camera ? *camera : CameraMatrices::default3DMatrices);
            } else {
                set->setCameraMatrices(CameraMatrices::default2DMatrices);
            }
        }
        // A modifier layer moves the layers that came before it in the queue, not those after it.
        // In [A, M1, B, M2], A is placed under M1's transform and later M2's, while B gets only
        // M2's. Modifiers are never added to passed, so they don't move each other.
        if (auto* modifier = dynamic_cast<IOrvikLayerTransformModifier*>(layer.get())) {
            if (set) set->setIsTransformWillRoundToChildLayers(false);
            if (n->enable && n->performRenderingInTimeline) {
                auto m = std::make_shared<MdTransform>();
                m->Reset();
                modifier->IncrementalUpdateLayerTransform(*m);
                if (set) set->setIsTransformWillRoundToChildLayers(true);
                // One transform m is shared as parent by all earlier layers. Each is first put
                // under the identity parent by UpdateParentAlgo and only then hung under m,
                // because SetParent gives it a new parent in place of the one set during
                // preparation.
                for (auto it = passed.rbegin(); it != passed.rend(); ++it) {
                    const auto& passedSet = (*it)->currentFrameParameters();
                    auto passedFrameSet = frame->GetParameter(*it);
                    const auto& target = passedFrameSet ? passedFrameSet : passedSet;
                    if (!target) continue;
                    auto t = target->currentCompoundTransform();
                    ZRUUpdateParentAlgo::UpdateParentAndUpdateSelfData(t, MdTransform::identity(), true);
                    t->SetParent(m, true);
                }
            }
        } else {
            passed.push_back(layer);
        }
        // A camera limited to 3D layers keeps 2D nodes out of the queue here; they have still been
        // prepared and remain recorded in the frame.
        if (n->performRenderingInTimeline && n->enable && (!only3D || n->enable3D)) {
            renderJob.layerQueue.push_back(layer);
            if (n->enable3D) renderJob.has3DLayers = true;
        }
    }

    // A hidden output group or an empty queue yields no render job, but the layers prepared above
    // stay in the frame for later jobs.
    const bool outputShown = !job.output || job.output->performRenderingInTimeline;
    if (!outputShown || renderJob.layerQueue.empty()) co_return;
    ReBuild3DGroup(renderJob);
    frame->PushRenderJob(std::move(renderJob));
}

// Numbers each run of 3D layers and moves its particle layers behind it. For [a 3D, p particle, b
// 3D, t 2D, d 3D] the queue becomes a, b, p, t, d: a and b have layerIndexWith3D 0 and 1 with the
// count 2 stored on a, and d starts a new group of 1. Their layerIndex values are 0, 1 and 3,
// since held particles do not advance c.
ZRRenderJob& ZREntityResolverPreloadPolicyV3::ReBuild3DGroup(ZRRenderJob& job) {
    std::deque<LayerPtr> rebuilt;
    std::vector<LayerPtr> particles;
    std::int32_t c = 0;
    std::int32_t g = 0;
    ZRLayer3DParameters* first = nullptr;
    // Marks the ends of the held particle run and appends it. A single particle layer is both
    // first and last; with none held, nothing happens.
    const auto flushParticles = [&] {
        for (std::size_t i = 0; i < particles.size(); ++i) {
            auto* p = Layer3D(particles[i]);
            p->isFirstParticleLayer = i == 0;
            p->isLastParticleLayer = i + 1 == particles.size();
            rebuilt.push_back(std::move(particles[i]));
        }
        particles.clear();
    };
    for (auto& layer : job.layerQueue) {
        if (!layer) continue;
        // A layer that does not render is dropped but still uses up an index, and it does not
        // split a 3D group: two 3D layers around it get layerIndex 0 and 2 in the same group.
        if (!layer->PerformRendering()) {
            ++c;
            continue;
        }
        if (layer->enable3D()) {
            if (IsParticleLayer(*layer)) {
                particles.push_back(layer);
                continue;
            }
            auto* p = Layer3D(layer);
            if (g == 0) {
                p->isFirst3DLayer = true;
                p->layerIndexWith3D = 0;
                p->layer3DGroupCount = 1;
                g = 1;
                first = p;
            } else {
                p->isFirst3DLayer = false;
                p->layerIndexWith3D = g;
                ++g;
                // The total is kept only on the group's first layer and raised with each new
                // member, so it is right whenever the group ends.
                first->layer3DGroupCount = g;
            }
            p->layerIndex = c;
            rebuilt.push_back(layer);
            ++c;
            continue;
        }
        // A 2D layer closes the current 3D run, so the held particles must be appended before it
        // to stay with the layers they followed.
        flushParticles();
        // This exception is not caught in ReBuild3DGroup, the job or Load, so a 2D particle layer
        // that renders fails the whole frame.
        if (IsParticleLayer(*layer)) throw std::runtime_error("粒子图层仅支持3D");
        rebuilt.push_back(layer);
        g = 0;
        first = nullptr;
        ++c;
    }
    flushParticles();
    job.layerQueue = std::move(rebuilt);
    return job;
}

// ---- Layer preparation -------------------------------------------------------------------------------

orvik::Task<LayerPtr> ZREntityResolverPreloadPolicyV3::PrepareLayerAndCache(OrvikEntityPtr entity,
                                                                           PreloadFrameRenderDataIdentifier identifier,
                                                                           ZRPreloadedFrameRenderDataPtr frame) {
    if (!entity || !frame) co_return nullptr;
    // Local time is held within the node's duration: with a start of 5 and a duration of 4, time 3
    // gives 0 and time 12 gives 4. The inner max keeps the upper bound from going below zero,
    // which std::clamp does not allow.
    const double tau = std::clamp(identifier.time() - entity->timeLineStart, 0.0, std::max(0.0, entity->duration));
    // A recorded layer is complete, so only the frame values in its set are refreshed; loading,
    // interpolation and placement are not repeated.
    if (LayerPtr recorded = frame->GetLayer(entity)) {
        if (auto set = frame->GetParameter(recorded)) FillSet(*set, identifier, tau, entity->duration, entity->enable3D);
        co_return recorded;
    }
    // Any exception from preparation ends as a log entry and a null layer, so one failing node is
    // left out while the rest of the frame goes on. Rethrowing the stored exception lets the
    // handlers separate std::exception from other types.
    std::exception_ptr failure;
    try {
        co_return co_await PrepareLayerBody(entity, identifier, frame);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        ZRLogger::LogError("帧渲染 Layer [guid:" + entity->guid + " type:" + ZRRenderLayerTypeText(entity->type) +
                           "] 预处理失败。错误信息:" + e.what() + "\n" + ZRLogger::Format(e));
    } catch (...) {
        ZRLogger::LogError("帧渲染 Layer [guid:" + entity->guid + " type:" + ZRRenderLayerTypeText(entity->type) +
                           "] 预处理失败。错误信息:unknown exception\n");
    }
    co_return nullptr;
}

orvik::Task<LayerPtr> ZREntityResolverPreloadPolicyV3::PrepareLayerBody(OrvikEntityPtr entity,
                                                                       const PreloadFrameRenderDataIdentifier& identifier,
                                                                       const ZRPreloadedFrameRenderDataPtr& frame) {
    // The reference is valid across every suspension because the coroutine holds entity by value.
    // The identifier and frame references rely on PrepareLayerAndCache, which keeps both in its
    // own frame while it awaits this call.
    const OrvikEntity& n = *entity;
    const double tau = std::clamp(identifier.time() - n.timeLineStart, 0.0, std::max(0.0, n.duration));
    auto data = co_await layerFactory_->LoadRenderLayer(entity);
    if (!data || !data->Layer || !data->LayerParameterProvider) co_return nullptr;
    LayerPtr layer = data->Layer;

    // Child effects run on the host's local time and duration.
    if (auto* host = dynamic_cast<IOrvikChildEffectHost*>(layer.get()); host && n.childEffects && !n.childEffects->empty()) {
        std::vector<std::shared_ptr<IOrvikChildEffect>> effects;
        // Iterates over a copy, so a change to the entity's list during one of the awaits below
        // cannot invalidate the loop.
        const OrvikEntityList effectNodes = *n.childEffects;
        for (const auto& c : effectNodes) {
            if (!c || !c->enable) continue;
            auto cData = co_await layerFactory_->LoadRenderLayer(c);
            const std::string what = n.guid + "加载子效果[guid:" + c->guid + " type:" + ZRRenderLayerTypeText(c->type) + "]失败，";
            if (!cData || !cData->Layer || !cData->LayerParameterProvider) {
                ZRLogger::LogError(what + "加载效果错误！");
                continue;
            }
            auto effect = std::dynamic_pointer_cast<IOrvikChildEffect>(cData->Layer);
            if (!effect) {
                co_await layerFactory_->UnloadRenderLayer(c);
                ZRLogger::LogError(what + "子效果类型错误！");
                continue;
            }
            const bool changed = co_await cData->LayerParameterProvider->UpdateParameters(WireParameters(*c));
            auto cSet = co_await cData->LayerParameterProvider->ReInterpolationParametersIfNeeded(tau, n.duration);
            // Unlike a failed load or a wrong type, which only skip the effect, a missing set
            // throws and makes the host layer fail as well.
            if (!cSet) throw std::runtime_error("the child effect " + c->guid + " gave no parameter set");
            FillSet(*cSet, identifier, tau, n.duration, false);
            co_await cData->Layer->UpdateLayerParameters(cSet);
            if (changed) co_await cData->Layer->OnParameterResourceChanged(cData->LayerParameterProvider);
            frame->SetParameter(cData->Layer, cSet);
            effects.push_back(std::move(effect));
        }
        // The host receives only the effects that were enabled and loaded, in childEffects order,
        // before its own parameters are updated.
        host->UpdateChildEffects(std::move(effects));
    }

    const bool changed = co_await data->LayerParameterProvider->UpdateParameters(WireParameters(n));
    auto set = co_await data->LayerParameterProvider->ReInterpolationParametersIfNeeded(tau, n.duration);
    if (!set) throw std::runtime_error("the layer gave no parameter set");
    FillSet(*set, identifier, tau, n.duration, n.enable3D);
    std::shared_ptr<MdTransform> t = set->currentCompoundTransform();

    OrvikEntityPtr bindParent = n.bindParent.lock();
    if (!bindParent) {
        t->SetParent(MdTransform::identity(), true);
    } else {
        std::vector<OrvikEntityPtr> ancestors;
        bool any3D = false;
        // Only nodes placed by 2D rules need the full ancestor chain. A 3D node without
        // force2DAlgo leaves the list empty and takes its parent's transform as it is.
        if (!n.enable3D || n.force2DAlgo) {
            OrvikEntityPtr a = bindParent;
            while (a) {
                if (ancestors.size() >= static_cast<std::size_t>(kMaxIterations) + 1) {
                    ZRLogger::LogError("entity:" + n.guid + ",3D、2D穿插绑定Case中，TRS确认迭代超过最大次数！");
                    break;
                }
                ancestors.push_back(a);
                any3D = any3D || a->enable3D;
                a = a->bindParent.lock();
            }
        }
        // The chain is rebuilt from the outermost ancestor inwards when the node forces 2D or a 2D
        // node has a 3D ancestor. Working on copies leaves the ancestors' own transforms as they
        // were.
        if (!ancestors.empty() && (n.force2DAlgo || any3D)) {
            std::shared_ptr<MdTransform> previous = MdTransform::identity();
            for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
                if (!(*it)->transform) {
                    throw std::runtime_error("the bind ancestor " + (*it)->guid + " has no transform in this frame");
                }
                auto copy = (*it)->transform->GetCopy();
                // A 3D ancestor is flattened to what a 2D child can follow: Euler angles (30, 45,
                // 90) become (0, 0, 90) and position (10, 20, 300) becomes (10, 20, 0). 2D
                // ancestors are copied unchanged.
                if ((*it)->enable3D) {
                    copy->setLocalEulerAngles(orvik::Vector3(0.0f, 0.0f, copy->localEulerAngles().z));
                    auto p = copy->localPosition();
                    p.z = 0.0f;
                    copy->setLocalPosition(p);
                }
                copy->SetParent(previous, true);
                previous = std::move(copy);
            }
            t->SetParent(previous, true);
        } else {
            t->SetParent(bindParent->transform ? bindParent->transform->GetCopy() : nullptr, true);
        }
    }
    // Nodes bound to this one read the transform from here, which is why ancestors are queued
    // ahead of their descendants.
    entity->transform = t;

    co_await layer->UpdateLayerParameters(set);
    if (changed) co_await layer->OnParameterResourceChanged(data->LayerParameterProvider);
    layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
    // Two entities that resolve to the same layer object would overwrite each other's parameters,
    // so the second is refused; PrepareLayerAndCache turns the throw into a null layer.
    if (frame->GetParameter(layer)) {
        throw std::logic_error("the layer is recorded twice in the frame");
    }
    // Recording comes last, so a layer found in the frame has been through every step above, and a
    // failed one is never taken for a prepared one.
    frame->SetLayer(entity, layer);
    frame->SetParameter(layer, set);
    co_return layer;
}
