#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/event.h"
#include "platform/engine/core/log.h"
#include "platform/engine/graphics/vectors.h"

namespace Kivo {

/// Saves and loads typed values under one key. A load returns its argument when nothing is stored.
class ISavableValue {
public:
    virtual ~ISavableValue() = default;

    virtual void SaveInt(std::int32_t value) = 0;
    virtual void SaveFloat(float value) = 0;
    virtual void SaveBool(bool value) = 0;
    virtual void SaveString(std::string_view value) = 0;
    virtual void SaveVector2(Vector2 value) = 0;
    virtual void SaveVector3(Vector3 value) = 0;
    virtual void SaveVector4(Vector4 value) = 0;
    /// The elements are joined with commas, so one that holds a comma comes back as two.
    virtual void SaveArray(const std::vector<std::string>& value) = 0;

    virtual std::int32_t LoadInt(std::int32_t defaultValue) const = 0;
    /// Stored text that is no number reads as 0, here and in a vector.
    virtual float LoadFloat(float defaultValue) const = 0;
    virtual bool LoadBool(bool defaultValue) const = 0;
    virtual std::string LoadString(std::string_view defaultValue) const = 0;
    virtual Vector3 LoadVector3(Vector3 defaultValue) const = 0;
    virtual Vector2 LoadVector2(Vector2 defaultValue) const = 0;
    virtual Vector4 LoadVector4(Vector4 defaultValue) const = 0;
    virtual std::vector<std::string> LoadArray(const std::vector<std::string>& defaultValue) const = 0;

    virtual void ClearValue(std::string_view key) = 0;
    virtual bool HasKey() const = 0;
};

/// ISavableValue on the preferences, which it never flushes.
class SavableValueBase : public ISavableValue {
public:
    explicit SavableValueBase(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const { return _key; }

    void SaveInt(std::int32_t value) override;
    void SaveFloat(float value) override;
    void SaveBool(bool value) override;
    void SaveString(std::string_view value) override;
    void SaveVector2(Vector2 value) override;
    void SaveVector3(Vector3 value) override;
    void SaveVector4(Vector4 value) override;
    void SaveArray(const std::vector<std::string>& value) override;

    std::int32_t LoadInt(std::int32_t defaultValue) const override;
    float LoadFloat(float defaultValue) const override;
    bool LoadBool(bool defaultValue) const override;
    std::string LoadString(std::string_view defaultValue) const override;
    Vector3 LoadVector3(Vector3 defaultValue) const override;
    Vector2 LoadVector2(Vector2 defaultValue) const override;
    Vector4 LoadVector4(Vector4 defaultValue) const override;
    std::vector<std::string> LoadArray(const std::vector<std::string>& defaultValue) const override;

    void ClearValue(std::string_view key) override;
    bool HasKey() const override;

private:
    std::string _key;
};

namespace Detail {

template <auto SaveOperation, auto LoadOperation>
struct SavedBy {
    static constexpr auto Save = SaveOperation;
    static constexpr auto Load = LoadOperation;
};

template <class T>
struct Saving {};
template <>
struct Saving<std::int32_t> : SavedBy<&ISavableValue::SaveInt, &ISavableValue::LoadInt> {};
template <>
struct Saving<float> : SavedBy<&ISavableValue::SaveFloat, &ISavableValue::LoadFloat> {};
template <>
struct Saving<bool> : SavedBy<&ISavableValue::SaveBool, &ISavableValue::LoadBool> {};
template <>
struct Saving<std::string> : SavedBy<&ISavableValue::SaveString, &ISavableValue::LoadString> {};
template <>
struct Saving<Vector2> : SavedBy<&ISavableValue::SaveVector2, &ISavableValue::LoadVector2> {};
template <>
struct Saving<Vector3> : SavedBy<&ISavableValue::SaveVector3, &ISavableValue::LoadVector3> {};
template <>
struct Saving<Vector4> : SavedBy<&ISavableValue::SaveVector4, &ISavableValue::LoadVector4> {};
template <>
struct Saving<std::vector<std::string>> : SavedBy<&ISavableValue::SaveArray, &ISavableValue::LoadArray> {};

} // namespace Detail

/// A value of the gameplay that the preferences keep; it starts as the stored one. A `T` that ISavableValue
/// has no operation for is only held. Main thread.
template <class T>
class SavableValue : public SavableValueBase {
public:
    explicit SavableValue(std::string key = "T") : SavableValueBase(std::move(key)) {
        SavableValue::LoadValue();
    }

    const T& Value() const { return _value; }
    void SetValue(T value) { SaveValue(std::move(value)); }

    Event<const T&> OnValueChanged;

protected:
    virtual void SaveValue(T value) {
        if (value != _value) {
            _value = std::move(value);
            // A listener that throws must not keep the value from being saved.
            InvokeLogged("OnValueChanged of \"" + Key() + '"', OnValueChanged, _value);
        }
        if constexpr (requires { Detail::Saving<T>::Save; }) {
            (this->*Detail::Saving<T>::Save)(_value);
        }
    }

    virtual void LoadValue() {
        if (!HasKey()) {
            _value = T{};
        }
        if constexpr (requires { Detail::Saving<T>::Load; }) {
            _value = (this->*Detail::Saving<T>::Load)(T{});
        }
    }

private:
    T _value{};
};

} // namespace Kivo
