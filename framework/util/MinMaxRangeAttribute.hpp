#pragma once
// Editor annotation of a range field: the bounds its slider offers. No run-time behaviour.
class MinMaxRangeAttribute {
public:
    MinMaxRangeAttribute(float min, float max) : Min(min), Max(max) {}

    float Min;  // lowest value the editor offers, in the field's unit
    float Max;  // highest value the editor offers, in the field's unit
};
