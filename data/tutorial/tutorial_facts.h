#pragma once
// Registers the tutorial's kinds of the facts database ("TutorialSettings",
// "TutorialPhaseConf", "PreconfiguredFight") with the facts loaders; once, at start-up, before
// the database's first load.

namespace ORV::Data {

void RegisterTutorialFactKinds();

}  // namespace ORV::Data
