#pragma once

// The doubly linked sibling lists of the program tree: the owner keeps its first and last
// element, every element its neighbours `m_prev` and `m_next`. Element classes grant access
// with `friend struct SiblingList;`.

struct SiblingList {
    // Links `item` in front of `before`, or at the end when `before` is null.
    template <typename T> static void InsertBefore(T*& first, T*& last, T* item, T* before) {
        item->m_next = before;
        item->m_prev = before != nullptr ? before->m_prev : last;
        if (item->m_prev != nullptr) {
            item->m_prev->m_next = item;
        } else {
            first = item;
        }
        if (before != nullptr) {
            before->m_prev = item;
        } else {
            last = item;
        }
    }

    template <typename T> static void Append(T*& first, T*& last, T* item) {
        InsertBefore(first, last, item, static_cast<T*>(nullptr));
    }

    // Takes `item` out of the list and clears its neighbours.
    template <typename T> static void Remove(T*& first, T*& last, T* item) {
        if (item->m_prev != nullptr) {
            item->m_prev->m_next = item->m_next;
        } else {
            first = item->m_next;
        }
        if (item->m_next != nullptr) {
            item->m_next->m_prev = item->m_prev;
        } else {
            last = item->m_prev;
        }
        item->m_next = nullptr;
        item->m_prev = nullptr;
    }
};
