// Behaviour state changes and the shortcuts to the world's services.
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace engine {

// Flips a behaviour's own switch and passes sequence and service requests on to the world.
// SetEnabled stores the flag before it tells the world, so the world reads the new value; setting
// the current value again notifies nobody.
void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  world().EnabledChanged(*this);
}

SequenceId Behaviour::StartSequence(Sequence sequence) { return world().StartSequence(*this, std::move(sequence)); }
void Behaviour::StopSequence(SequenceId id) { world().StopSequence(id); }
void Behaviour::StopAllSequences() { world().StopSequencesOf(*this); }

Time& Behaviour::time() const { return world().time(); }
Random& Behaviour::random() const { return world().random(); }
Input& Behaviour::input() const { return world().input(); }
SettingsStore& Behaviour::prefs() const { return world().prefs(); }

}  // namespace engine
