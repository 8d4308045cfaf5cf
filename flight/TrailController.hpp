#pragma once
// TrailController: the wing-tip trails of an aircraft, shown by speed and angle of attack.
// The aircraft contract holds and finds this component now; its behaviour is added with the
// crash and trail code, which extends this class.
#include "engine/core/Component.hpp"

class TrailController : public engine::Component {};
