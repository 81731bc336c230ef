/*
 * Ties each tutorial record class to the kind name under which the facts loaders find it in the
 * database.
 */
#include "data/tutorial/tutorial_facts.h"

#include "core/facts/fact_kinds.h"
#include "data/tutorial/tutorial_settings.h"

namespace ORV::Data {

void RegisterTutorialFactKinds() {
    Facts::FactKinds::Register<TutorialSettings>("TutorialSettings");
    Facts::FactKinds::Register<TutorialPhaseConf>("TutorialPhaseConf");
    Facts::FactKinds::Register<PreconfiguredFight>("PreconfiguredFight");
}

}  // namespace ORV::Data
