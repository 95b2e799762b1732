# Compile and link speed shared by every tree.

# The standard library makes up most of what each source reads (its own text is a small part): every library
# and test suite reads these headers once, precompiled, instead of in every source.
set(QM_STD_PRECOMPILED_HEADERS <algorithm> <array> <cmath> <cstdint> <cstdlib> <cstring> <filesystem>
    <functional> <limits> <map> <memory> <optional> <stdexcept> <string> <string_view> <utility> <vector>)

# The toolkit's headers that the GUI layer's sources and the tests at its boundary read most; each of them
# costs more than a whole source of the project.
set(QM_QT_PRECOMPILED_HEADERS <QApplication> <QEvent> <QImage> <QKeyEvent> <QMimeData> <QMouseEvent> <QPainter>
    <QPointer> <QTimer> <QWidget> <QWindow>)

# qm_precompile_std_headers(<target> [more headers...])
function(qm_precompile_std_headers target)
    target_precompile_headers(${target} PRIVATE ${QM_STD_PRECOMPILED_HEADERS} ${ARGN})
endfunction()

# qm_share_precompiled_headers(<target> <group> [more headers...])
# The first target of a group precompiles the standard headers and the given ones; every later target of the
# group reads that one instead of writing its own, which took as long as a large source, in every tree. The
# targets of a group are compiled with the same options; a later one may add definitions, never leave one out.
function(qm_share_precompiled_headers target group)
    get_property(first GLOBAL PROPERTY QM_PRECOMPILED_HEADERS_OF_${group})
    if(first)
        target_precompile_headers(${target} REUSE_FROM ${first})
    else()
        qm_precompile_std_headers(${target} ${ARGN})
        set_property(GLOBAL PROPERTY QM_PRECOMPILED_HEADERS_OF_${group} ${target})
    endif()
endfunction()

# The LLVM linker links the large test programs several times faster than the default one.
find_program(QM_LLD ld.lld)
if(QM_LLD)
    add_link_options(-fuse-ld=lld)
endif()
