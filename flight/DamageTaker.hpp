#pragma once
// DamageTaker: the hit points and armour of a damageable object, and the damage events it fires.
// The aircraft contract holds and finds this component now; its behaviour is added with the
// damage model, which extends this class.
#include "engine/core/Component.hpp"

class DamageTaker : public engine::Component {};
