#pragma once
// MenuNavControl: a button used on screens for pad navigation; it behaves exactly as a Button.
#include "engine/ui/Button.hpp"

class MenuNavControl : public engine::Button {};
