#pragma once
// The engine's one-line utilities: splitting lists into chunks and starting a task per item,
// MD5 digests, path forms, material keywords, destruction of scene objects, a platform switch
// and the marker that keeps a record member out of written JSON.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/ExtensionMethold.h"
#include "platform/gpu/Material.h"
#include "platform/runtime/GameObject.h"
#include "platform/tasks/Task.h"

class ListExtension {
public:
    ListExtension() = delete;

    // Consecutive chunks of the source in order, each of c = ceiling(count / numberOfLists)
    // items (computed in single precision), the last one shorter: ten items in 3 lists give 4, 4
    // and 2; nine in 4 give three chunks of 3. An empty source gives no chunk; numberOfLists of
    // 0 or less with a non-empty source throws std::invalid_argument.
    template <class T>
    static std::vector<std::vector<T>> SplitList(const std::vector<T>& source, int numberOfLists) {
        std::vector<std::vector<T>> chunks;
        if (source.empty()) return chunks;
        if (numberOfLists <= 0)
            throw std::invalid_argument("ListExtension.SplitList: numberOfLists must be positive, got " +
                                        std::to_string(numberOfLists));
        const float length = std::ceil(static_cast<float>(source.size()) / static_cast<float>(numberOfLists));
        const std::size_t c = length < 1.0f ? 1 : static_cast<std::size_t>(length);
        for (std::size_t start = 0; start < source.size(); start += c) {
            const std::size_t end = std::min(source.size(), start + c);
            chunks.emplace_back(source.begin() + static_cast<std::ptrdiff_t>(start),
                                source.begin() + static_cast<std::ptrdiff_t>(end));
        }
        return chunks;
    }

    // Calls the operation for every item in list order and returns the tasks it returned; the
    // tasks have started (tasks start eagerly) and none is awaited here.
    template <class T, class Operation>
        requires std::invocable<Operation&, const T&>
    static auto ToTasks(const std::vector<T>& resourceChunks, Operation&& operation)
        -> std::vector<std::invoke_result_t<Operation&, const T&>> {
        std::vector<std::invoke_result_t<Operation&, const T&>> tasks;
        tasks.reserve(resourceChunks.size());
        for (const T& item : resourceChunks) tasks.push_back(operation(item));
        return tasks;
    }
};

class Cryptogram {
public:
    Cryptogram() = delete;

    // The MD5 digest (RFC 1321) of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    // An absent text throws std::invalid_argument.
    static std::string MD5(ArgumentText text);
};

class PathExtension {
public:
    PathExtension() = delete;

    // The path unchanged.
    static std::string AdaptFileIO(std::string_view path) { return std::string(path); }
    // "file://" + path, the form the web-request loader takes for a local file.
    static std::string AdaptWebRequest(std::string_view path) { return "file://" + std::string(path); }
};

class MaterialExtension {
public:
    MaterialExtension() = delete;

    // Switches the material's shader keyword on or off.
    static void SetKeywordEnable(orvik::gpu::Material& material, const std::string& keyword, bool enable) {
        if (enable)
            material.EnableKeyword(keyword);
        else
            material.DisableKeyword(keyword);
    }
    // The same; a null material throws std::invalid_argument.
    static void SetKeywordEnable(const std::shared_ptr<orvik::gpu::Material>& material, const std::string& keyword,
                                 bool enable) {
        if (!material)
            throw std::invalid_argument("MaterialExtension.SetKeywordEnable: the material is null (keyword " + keyword + ")");
        SetKeywordEnable(*material, keyword, enable);
    }
};

class EngineObjectExtension {
public:
    EngineObjectExtension() = delete;

    // Hands the object to the runtime's deferred destruction (end of the current frame; at once
    // outside a frame). Null is ignored.
    static void Destory(orvik::GameObject* object) { orvik::GameObject::Destroy(object); }
    // Destroys the object at once. Null is ignored.
    static void DestroyImmediate(orvik::GameObject* object) {
        if (object) orvik::GameObject::DestroyImmediate(object);
    }
};

class SenceCommom {
public:
    SenceCommom() = delete;

    // 1 on Android and on the web player platform; 0 on every other platform (the property is
    // not looked at).
    static constexpr int GLOffsetMode(int /*property*/ = 0) noexcept {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
        return 1;
#else
        return 0;
#endif
    }
};

// The marker that keeps a record member out of written JSON: a record's JSON writer leaves out
// every member whose type derives from JsonIgnore (IsJsonIgnored tells), directly or through
// JsonIgnored<T>; reading JSON is not affected. Records mark runtime-only members by wrapping
// them:
//   JsonIgnored<MdTransform*> transform;   // never written
struct JsonIgnore {};

template <class T>
struct JsonIgnored : JsonIgnore {
    T value{};
    JsonIgnored() = default;
    JsonIgnored(T v) : value(std::move(v)) {}  // NOLINT(google-explicit-constructor)
    operator T&() noexcept { return value; }   // NOLINT(google-explicit-constructor)
    operator const T&() const noexcept { return value; }  // NOLINT(google-explicit-constructor)
};

template <class T>
inline constexpr bool IsJsonIgnored = std::is_base_of_v<JsonIgnore, std::remove_cvref_t<T>>;
