/*
 * Maps the typed saves and loads onto integers and strings in the preferences, under the object's
 * key. Booleans travel through the integer pair; floats, vectors and string lists through the
 * string pair. The float and vector loads write their default out as text first, so a missing
 * value and a stored one take the same path through the parser. No type is recorded, so a value
 * has to be loaded by the counterpart of the call that saved it.
 */
#include "sdk/foundation/identity/savable_value.h"

#include "platform/engine/data/format.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/data/text.h"

namespace Kivo {

namespace {

float ParseFloat(std::string_view text) {
    return Text::Parse<float>(text).value_or(0);
}

template <class Vector>
std::string VectorText(const Vector& vector) {
    std::vector<std::string> components;
    for (int index = 0; index < Vector::length(); ++index) {
        components.push_back(Format("{0}", vector[index]));
    }
    return Text::Join(components, "_");
}

template <class Vector>
Vector ParseVector(std::string_view text) {
    std::vector<std::string> components = Text::Split(text, '_');
    // Makes the count exact before the indexing below: missing components become empty text and
    // extra ones are dropped. "0.5_1.5" read as a Vector3 gives 0.5, 1.5 and 0.
    components.resize(Vector::length());
    Vector vector{};
    for (int index = 0; index < Vector::length(); ++index) {
        vector[index] = ParseFloat(components[index]);
    }
    return vector;
}

} // namespace

void SavableValueBase::SaveInt(std::int32_t value) {
    Preferences::Instance().SetInt(_key, value);
}

void SavableValueBase::SaveFloat(float value) {
    SaveString(Format("{0}", value));
}

void SavableValueBase::SaveBool(bool value) {
    SaveInt(value ? 1 : 0);
}

void SavableValueBase::SaveString(std::string_view value) {
    Preferences::Instance().SetString(_key, value);
}

void SavableValueBase::SaveVector2(Vector2 value) {
    SaveString(VectorText(value));
}

void SavableValueBase::SaveVector3(Vector3 value) {
    SaveString(VectorText(value));
}

void SavableValueBase::SaveVector4(Vector4 value) {
    SaveString(VectorText(value));
}

void SavableValueBase::SaveArray(const std::vector<std::string>& value) {
    SaveString(Text::Join(value, ","));
}

std::int32_t SavableValueBase::LoadInt(std::int32_t defaultValue) const {
    return Preferences::Instance().GetInt(_key, defaultValue);
}

float SavableValueBase::LoadFloat(float defaultValue) const {
    return ParseFloat(LoadString(Format("{0}", defaultValue)));
}

bool SavableValueBase::LoadBool(bool defaultValue) const {
    // Just 1 reads as true; another integer under the key, such as 2, gives false.
    return LoadInt(defaultValue ? 1 : 0) == 1;
}

std::string SavableValueBase::LoadString(std::string_view defaultValue) const {
    return Preferences::Instance().GetString(_key, defaultValue);
}

Vector3 SavableValueBase::LoadVector3(Vector3 defaultValue) const {
    return ParseVector<Vector3>(LoadString(VectorText(defaultValue)));
}

Vector2 SavableValueBase::LoadVector2(Vector2 defaultValue) const {
    return ParseVector<Vector2>(LoadString(VectorText(defaultValue)));
}

Vector4 SavableValueBase::LoadVector4(Vector4 defaultValue) const {
    return ParseVector<Vector4>(LoadString(VectorText(defaultValue)));
}

std::vector<std::string> SavableValueBase::LoadArray(const std::vector<std::string>& defaultValue) const {
    // Tells a missing key from a saved empty list, which SaveArray stores as empty text: the first
    // gives the default, the second an empty list.
    if (!HasKey()) {
        return defaultValue;
    }
    const std::string text = LoadString("");
    return text.empty() ? std::vector<std::string>() : Text::Split(text, ',');
}

// Deletes the key it is given, not necessarily _key. A value that a SavableValue already holds in
// memory stays as it is.
void SavableValueBase::ClearValue(std::string_view key) {
    Preferences::Instance().DeleteKey(key);
}

bool SavableValueBase::HasKey() const {
    return Preferences::Instance().HasKey(_key);
}

} // namespace Kivo
