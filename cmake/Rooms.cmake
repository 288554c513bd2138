# The framework's rooms, lowest first, each with the rooms below it that it may include and
# link. The framework's CMake file builds one library a room from this table, and the
# framework.rooms test fails when a file includes a header of a room its room may not use.
set(TOLMAVEN_ROOMS base toolkit text resources ui dialogs net)
set(TOLMAVEN_ROOM_USES_base "")
set(TOLMAVEN_ROOM_USES_toolkit base)
set(TOLMAVEN_ROOM_USES_text base toolkit)
set(TOLMAVEN_ROOM_USES_resources base toolkit)
set(TOLMAVEN_ROOM_USES_ui base toolkit text resources)
set(TOLMAVEN_ROOM_USES_dialogs base toolkit resources ui)
# The sockets wait on the message loop's timer.
set(TOLMAVEN_ROOM_USES_net base ui)
