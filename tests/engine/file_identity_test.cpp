#include "engine/kit/file_identity.h"

#include <gtest/gtest.h>
#include <linux/magic.h>

// Whether a file is known by its inode number after a stick or share is mounted again: what a killed run left
// on FAT or exFAT, mounted by the kernel or through FUSE, is known by what the file system keeps instead.
TEST(FileIdentity, InodeNumbersAreKeptButOnFatExFatAndFuse)
{
    struct Case
    {
        const char* Name;
        unsigned long Type;
        bool Kept;
    };
    const Case cases[] = {
        {"ext4", EXT4_SUPER_MAGIC, true},   {"btrfs", BTRFS_SUPER_MAGIC, true},
        {"xfs", XFS_SUPER_MAGIC, true},     {"tmpfs", TMPFS_MAGIC, true},
        {"nfs", NFS_SUPER_MAGIC, true},     {"cifs", CIFS_SUPER_MAGIC, true},
        {"vfat", MSDOS_SUPER_MAGIC, false}, {"exfat", EXFAT_SUPER_MAGIC, false},
        {"fuse", FUSE_SUPER_MAGIC, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileSystemKeepsInodeNumbers(c.Type), c.Kept) << c.Name;
}
