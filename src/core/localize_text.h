#pragma once
// Shows a localised text on a label: the key's text in the language in use, fetched anew each time the
// label is shown, so that a change of language shows at the next showing.

#include <string>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace engine {
class Label;
}

namespace core {

class CLocalizeText : public engine::Component {
public:
    static void Describe(engine::Schema<CLocalizeText>& schema);

    /// The label to fill; the one on this object when not set.
    engine::Handle<engine::Label> tmp;
    std::string key;

private:
    void OnCreate() override;
    void OnEnable() override;
    engine::Routine Show();
};

}  // namespace core
