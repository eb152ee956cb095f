#pragma once

#include <cstdint>

namespace app
{

/// Message kinds of the event bus. The numbers are fixed: they start at 0 and have no gaps.
enum class MESSAGE_EVENTS : std::int32_t
{
    SESSION_START = 0,
    SESSION_END,
    SHOT_COMPLETE, // 2: a completed, stored shot flight; the only kind in use
    RETURNED_FROM_APICALL,
    CREATE_LOCAL_GUEST,
    GET_GUEST_LIST,
    GET_USER_FRIEND,
    GET_USER_INFO_SIMPLE,
    GET_CUSTOMER_ID,
    UPDATE_USER,
    UPDATE_USER_GUEST,
    GET_SESSION_GUI,
    SESSIONGUID_ACQUIRED,
    CREATE_ACCOUNT,
    RESET_PASSWORD,
    ADD_SESSION,
    ADD_SHOT,
    GET_ACTIVITY_USERS_LIST,
    GET_ACTIVITIES_LIST,
    GET_ACTIVITY,
    GET_ACTIVITY_SHOTS_LIST,
    GET_SESSION,
    GET_SESSIONS_LIST,
    GET_SESSION_SHOTS_LIST,
    GET_SHOT,
    GET_UPSELL_INFO,
    GET_AGGREGATED_DATA,
    UPDATE_ACTIVITY,
    UPDATE_ACTIVIT_USERS,
    UPDATE_SESSION,
    GET_WEATHER,
    GET_BAG_CONTENTS,
    GET_CLUB_TYPES,
    GET_BAGS,
    GET_USER_BAGS,
    GET_EQUIPMENT,
    GET_KEY,
    GET_USER_CLUBS,
    UPDATE_BAG_CONTENTS,
    UPDATE_BAGS,
    UPDATE_USER_CLUB, // 40
    // Two further kinds without a name of their own; they keep the numbering complete.
    RESERVED_41,
    RESERVED_42,
};

} // namespace app
