/*
 * Delivers the bound calls of a record event one by one, choosing for each between the full record
 * and the bare health factor.
 */
#include "flight/damage/DamageEvents.hpp"

namespace damage_detail {

void InvokeInfoCalls(const engine::Event& bound, const DamageInfo& info) {
    const auto calls = bound.mCalls;  // a call may rebind the event
    for (const engine::EventCall& call : calls) {
        engine::Object* target = call.target.Get();
        // Tested per call, since an earlier call may have destroyed this target.
        if (!target) continue;
        if (call.arg.kind == engine::EventArg::Kind::None) {
            if (auto* l = dynamic_cast<DamageInfoListener*>(target);
                l && l->OnDamageInfoCall(call.method, info)) {
                continue;
            }
        }
        // The float path takes a whole event, so the single call is wrapped in one.
        engine::Event one;
        one.mCalls.push_back(call);
        engine::detail::InvokeValueCalls(one, engine::detail::ValueArg(info.pct));
    }
}

}  // namespace damage_detail
