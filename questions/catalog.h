#pragma once

#include "platform/api/system.h"
#include "platform/runtime/object.h"
#include "questions/question.h"

// One creator per step, each defined beside its class.
namespace questions {

automation::Ref<Question> CreeQuestion0101(platform::System& system);
automation::Ref<Question> CreeQuestion0102(platform::System& system);
automation::Ref<Question> CreeQuestion0103(platform::System& system);
automation::Ref<Question> CreeQuestion0104(platform::System& system);
automation::Ref<Question> CreeQuestion0105(platform::System& system);
automation::Ref<Question> CreeQuestion0106(platform::System& system);
automation::Ref<Question> CreeQuestion0107(platform::System& system);
automation::Ref<Question> CreeQuestion0108(platform::System& system);
automation::Ref<Question> CreeQuestion0109(platform::System& system);
automation::Ref<Question> CreeQuestion0110(platform::System& system);
automation::Ref<Question> CreeQuestion0111(platform::System& system);
automation::Ref<Question> CreeQuestion0112(platform::System& system);
automation::Ref<Question> CreeQuestion0113(platform::System& system);
automation::Ref<Question> CreeQuestion0114(platform::System& system);
automation::Ref<Question> CreeQuestion0115(platform::System& system);
automation::Ref<Question> CreeQuestion0116(platform::System& system);
automation::Ref<Question> CreeQuestion0117(platform::System& system);
automation::Ref<Question> CreeQuestion0118(platform::System& system);
automation::Ref<Question> CreeQuestion0119(platform::System& system);
automation::Ref<Question> CreeQuestion0120(platform::System& system);
automation::Ref<Question> CreeQuestion0121(platform::System& system);
automation::Ref<Question> CreeQuestion0122(platform::System& system);

}  // namespace questions
