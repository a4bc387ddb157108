#pragma once
// The two steps an item's walk over a character style's attributes takes
// (FTObject::walkObjectStyle, FTStyled::walkStyle): each attribute the
// style defines comes as (the item's field, the value the style gives it).
// Assign stores the value, as updateWithStyle does; Compare stores nothing
// and notes whether any field holds something else (an unordered real, NaN,
// counts as different).
namespace tv::styleWalk {

struct Assign {
    static constexpr bool kAssigns = true;
    template <class Field, class Value>
    void operator()(Field& field, const Value& value) {
        field = value;
    }
};

struct Compare {
    static constexpr bool kAssigns = false;
    bool differs = false;
    template <class Field, class Value>
    void operator()(const Field& field, const Value& value) {
        if (!(field == static_cast<Field>(value)))
            differs = true;
    }
};

} // namespace tv::styleWalk
