#pragma once

namespace Kivo {

/// Provides the running app with a stand-in for every service of a phone, and with the facts that the
/// device profile has under "device": "id", "model", "os", "region" and "network" ("wifi", "mobile" or
/// "none"). Without an "id", the device gets a random one that its data folder keeps.
void InstallStandIns();

} // namespace Kivo
