#pragma once

/// The app's side of the slots.
namespace Kivo::Detail {

void OpenSlots();
/// Destroys the slots, newest first, including any that a destructor makes again.
void CloseSlots();

} // namespace Kivo::Detail
